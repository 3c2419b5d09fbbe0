/*
 * Scans a template once, tag by tag, and names the first section that nests too deep or repeats
 * over the games inside another that does. A stack with an entry for each open section tells, at a
 * closing tag, whether a games section ends; the closing tag's name is not compared. A malformed
 * tag ends the scan without a problem, which leaves the report to the engine.
 */
#include "templatesections.h"

#include <cctype>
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
} // namespace

std::optional<std::string> templateSectionProblem(const std::string& text)
{
    const std::string_view games = "games";
    std::string begin = "{{";
    std::string end = "}}";
    std::vector<bool> open; // one entry a section, true for one that repeats over the games
    int gamesOpen = 0;
    std::size_t position = 0;
    while ((position = text.find(begin, position)) != std::string::npos) {
        const std::size_t tagStart = position;
        std::size_t contents = position + begin.size();
        const bool braces = begin == "{{" && end == "}}";
        // A third brace counts only under the default delimiters. Such a tag must be closed by
        // three braces, or the last one would be left behind as text.
        const bool unescaped = braces && contents < text.size() && text[contents] == '{';
        if (unescaped)
            ++contents;
        const std::string close = unescaped ? "}}}" : end;
        const std::size_t closeAt = text.find(close, contents);
        if (closeAt == std::string::npos)
            return std::nullopt; // an unclosed tag, which the engine reports itself
        position = closeAt + close.size();
        const std::string_view tag =
            trimmed(std::string_view(text).substr(contents, closeAt - contents));
        if (unescaped || tag.empty())
            continue;
        if (tag.front() == '=') {
            if (!setDelimiters(tag, begin, end))
                return std::nullopt; // the engine reports it
            continue;
        }
        if (tag.front() == '#' || tag.front() == '^') {
            // "#games" and "# games" both count. "^games" does not repeat, so it adds to the depth
            // but not to gamesOpen.
            const bool overGames = tag.front() == '#' && trimmed(tag.substr(1)) == games;
            if (overGames && gamesOpen > 0)
                return at("a section over the games stands inside another", tagStart);
            // Tested before the new section is pushed: the 32nd open section passes and the 33rd
            // is refused.
            if (open.size() == deepestTemplateSections)
                return at("sections are nested more than " +
                              std::to_string(deepestTemplateSections) + " deep",
                          tagStart);
            open.push_back(overGames);
            gamesOpen += overGames ? 1 : 0;
        } else if (tag.front() == '/' && !open.empty()) {
            gamesOpen -= open.back() ? 1 : 0;
            open.pop_back();
        }
    }
    return std::nullopt;
}

} // namespace quorvane
