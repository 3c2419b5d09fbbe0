#include "templatesections.h"

#include <cctype>
#include <functional>
#include <string_view>
#include <vector>

namespace quorvane {

namespace {
std::string_view trimmed(std::string_view text)
{
    // isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
    // signed; hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool validDelimiter(std::string_view delimiter)
{
    for (const char c : delimiter) {
        if (c == '=' || std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return !delimiter.empty();
}

// A set-delimiter tag's contents ("=<% %>="); false, as for the engine, when it is malformed.
bool setDelimiters(std::string_view contents, std::string& begin, std::string& end)
{
    // The shortest form has five characters, as in "=< >=": two equals signs, two delimiters and a
    // space. begin and end are changed only after both delimiters pass.
    if (contents.size() < 5 || contents.back() != '=')
        return false;
    const std::string_view both = trimmed(contents.substr(1, contents.size() - 2));
    const auto space = both.find(' ');
    if (space == std::string_view::npos)
        return false;
    const std::string_view first = both.substr(0, space);
    const std::string_view second = trimmed(both.substr(space + 1));
    if (!validDelimiter(first) || !validDelimiter(second))
        return false;
    begin = first;
    end = second;
    return true;
}

std::string at(const std::string& problem, std::size_t offset)
{
    return problem + " at " + std::to_string(offset);
}

// A tag as the engine reads it: its trimmed contents, where it begins, and just past its end.
struct Tag {
    std::string_view contents;
    std::size_t start = 0;
    std::size_t end = 0;
    bool unescaped = false;
};

// Calls onTag with each tag, in order, found the way the engine finds them, delimiter changes
// included (set-delimiter tags are applied, not passed on); stops where onTag returns false,
// and at an unclosed or malformed tag, which the engine reports.
void forEachTag(const std::string& text, const std::function<bool(const Tag& tag)>& onTag)
{
    std::string begin = "{{";
    std::string end = "}}";
    std::size_t position = 0;
    while ((position = text.find(begin, position)) != std::string::npos) {
        Tag tag;
        tag.start = position;
        std::size_t contents = position + begin.size();
        const bool braces = begin == "{{" && end == "}}";
        tag.unescaped = braces && contents < text.size() && text[contents] == '{';
        if (tag.unescaped)
            ++contents;
        const std::string close = tag.unescaped ? "}}}" : end;
        const std::size_t closeAt = text.find(close, contents);
        if (closeAt == std::string::npos)
            return;
        position = tag.end = closeAt + close.size();
        tag.contents = trimmed(std::string_view(text).substr(contents, closeAt - contents));
        if (!tag.unescaped && tag.contents.starts_with('=')) {
            if (!setDelimiters(tag.contents, begin, end))
                return;
            continue;
        }
        if (!onTag(tag))
            return;
    }
}

const std::string_view games = "games";

// The name a section tag opens or closes ('#', '^' or '/'), or nothing for any other tag.
std::optional<std::string_view> sectionName(const Tag& tag, char kind)
{
    if (tag.unescaped || !tag.contents.starts_with(kind))
        return std::nullopt;
    return trimmed(tag.contents.substr(1));
}
} // namespace

std::optional<std::string> templateSectionProblem(const std::string& text)
{
    std::vector<bool> open; // one entry a section, true for one that repeats over the games
    int gamesOpen = 0;
    std::optional<std::string> problem;
    forEachTag(text, [&](const Tag& tag) {
        const auto opened = sectionName(tag, '#');
        if (opened || sectionName(tag, '^')) {
            const bool overGames = opened == games;
            if (overGames && gamesOpen > 0) {
                problem = at("a section over the games stands inside another", tag.start);
                return false;
            }
            if (open.size() == deepestTemplateSections) {
                problem = at("sections are nested more than " +
                                 std::to_string(deepestTemplateSections) + " deep",
                             tag.start);
                return false;
            }
            open.push_back(overGames);
            gamesOpen += overGames ? 1 : 0;
        } else if (sectionName(tag, '/') && !open.empty()) {
            gamesOpen -= open.back() ? 1 : 0;
            open.pop_back();
        }
        return true;
    });
    return problem;
}

bool namesGamesInSectionsAlone(const std::string& text)
{
    bool alone = true;
    forEachTag(text, [&](const Tag& tag) {
        const bool section =
            sectionName(tag, '#') || sectionName(tag, '^') || sectionName(tag, '/');
        std::string_view name = tag.contents;
        if (section || (!tag.unescaped && name.starts_with('&')))
            name = trimmed(name.substr(1));
        alone = !(name == games || name.starts_with("games.")) || (section && name == games);
        return alone;
    });
    return alone;
}

GamesSectionTags gamesSectionTags(const std::string& text)
{
    GamesSectionTags tags;
    forEachTag(text, [&](const Tag& tag) {
        if (sectionName(tag, '#') == games)
            tags.opens.push_back(tag.end);
        else if (sectionName(tag, '/') == games)
            tags.closes.push_back(tag.end);
        return true;
    });
    return tags;
}

} // namespace quorvane
