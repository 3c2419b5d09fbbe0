#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// How deep sections may be nested in a report template. The built-in layout needs one level;
// the renderer recurses once a level and keeps a copy of the context for each, so a template
// nested thousands deep would take gigabytes and then the stack.
inline constexpr int deepestTemplateSections = 32;

// What is wrong with the sections of a report template before the template engine is given
// it, as the engine words its own errors ("... at OFFSET"): sections nested deeper than
// deepestTemplateSections, or a section over the games inside another, which would repeat
// every game once for each game, and so on as deep as they go. Tags are found the way the
// engine finds them, delimiter changes included. Nothing when the sections are sound.
std::optional<std::string> templateSectionProblem(const std::string& text);

// Whether a template names the games in its sections over them alone ({{#games}}, {{^games}} and
// their ends): what stands around the games then depends only on whether there are any.
bool namesGamesInSectionsAlone(const std::string& text);

// Where the tags that open a section over the games end, and those that close one or its
// inverted section: the offsets just past them, in order.
struct GamesSectionTags {
    std::vector<std::size_t> opens;
    std::vector<std::size_t> closes;
};
GamesSectionTags gamesSectionTags(const std::string& text);

} // namespace quorvane
