#include "templatesections.h"

#include <cctype>
#include <functional>
#include <string_view>
#include <vector>

namespace quorvane {

namespace {
std::string_view trimmed(std::string_view text)
{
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

// Calls onTag with each tag's trimmed contents and its offset, in order, the way the engine
// finds them, delimiter changes included (set-delimiter tags are applied, not passed on); stops
// where onTag returns false, and at an unclosed or malformed tag, which the engine reports.
void forEachTag(
    const std::string& text,
    const std::function<bool(std::string_view tag, std::size_t offset, bool unescaped)>& onTag)
{
    std::string begin = "{{";
    std::string end = "}}";
    std::size_t position = 0;
    while ((position = text.find(begin, position)) != std::string::npos) {
        const std::size_t tagStart = position;
        std::size_t contents = position + begin.size();
        const bool braces = begin == "{{" && end == "}}";
        const bool unescaped = braces && contents < text.size() && text[contents] == '{';
        if (unescaped)
            ++contents;
        const std::string close = unescaped ? "}}}" : end;
        const std::size_t closeAt = text.find(close, contents);
        if (closeAt == std::string::npos)
            return;
        position = closeAt + close.size();
        const std::string_view tag =
            trimmed(std::string_view(text).substr(contents, closeAt - contents));
        if (!unescaped && !tag.empty() && tag.front() == '=') {
            if (!setDelimiters(tag, begin, end) || !onTag(tag, tagStart, false))
                return;
            continue;
        }
        if (!onTag(tag, tagStart, unescaped))
            return;
    }
}

const std::string_view games = "games";
} // namespace

std::optional<std::string> templateSectionProblem(const std::string& text)
{
    std::vector<bool> open; // one entry a section, true for one that repeats over the games
    int gamesOpen = 0;
    std::optional<std::string> problem;
    forEachTag(text, [&](std::string_view tag, std::size_t tagStart, bool unescaped) {
        if (unescaped || tag.empty())
            return true;
        if (tag.front() == '#' || tag.front() == '^') {
            const bool overGames = tag.front() == '#' && trimmed(tag.substr(1)) == games;
            if (overGames && gamesOpen > 0) {
                problem = at("a section over the games stands inside another", tagStart);
                return false;
            }
            if (open.size() == deepestTemplateSections) {
                problem = at("sections are nested more than " +
                                 std::to_string(deepestTemplateSections) + " deep",
                             tagStart);
                return false;
            }
            open.push_back(overGames);
            gamesOpen += overGames ? 1 : 0;
        } else if (tag.front() == '/' && !open.empty()) {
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
    forEachTag(text, [&](std::string_view tag, std::size_t, bool unescaped) {
        if (!unescaped && !tag.empty() && tag.front() == '=') {
            alone = false;
            return false;
        }
        const bool section = !unescaped && !tag.empty() &&
                             (tag.front() == '#' || tag.front() == '^' || tag.front() == '/');
        if (!unescaped && !tag.empty() && (section || tag.front() == '&'))
            tag = trimmed(tag.substr(1));
        const bool namesGames = tag == games || tag.starts_with("games.");
        alone = !namesGames || (section && tag == games);
        return alone;
    });
    return alone;
}

} // namespace quorvane
