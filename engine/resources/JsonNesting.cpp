#include "engine/resources/JsonNesting.h"

#include <vector>

namespace Engine {

namespace {

// Levels of the path written out in full; deeper ones are left as "...".
constexpr std::size_t kPlaceLevels = 8;

struct Frame {
    const nlohmann::json* value;
    nlohmann::json::const_iterator next;
    std::size_t index = 0;
    std::string segment; // how this level was reached from its parent: ".key" or "[i]"
};

std::string Place(const std::vector<Frame>& stack, const std::string& last) {
    std::string place;
    // The root (stack[0]) has no segment of its own.
    for (std::size_t i = 1; i < stack.size() && i <= kPlaceLevels; ++i)
        place += stack[i].segment;
    place += stack.size() <= kPlaceLevels ? last : std::string("...");
    if (!place.empty() && place[0] == '.')
        place.erase(0, 1);
    return place;
}

} // namespace

bool CheckJsonNesting(const nlohmann::json& document, std::size_t maxDepth, std::string& place) {
    if (!document.is_structured())
        return true;
    if (maxDepth == 0) {
        place = "(the document)";
        return false;
    }
    std::vector<Frame> stack;
    stack.push_back({&document, document.cbegin(), 0, {}});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            continue;
        }
        const nlohmann::json& child = *top.next;
        std::string segment =
            top.value->is_object() ? "." + top.next.key() : "[" + std::to_string(top.index) + "]";
        ++top.next;
        ++top.index;
        if (!child.is_structured())
            continue;
        if (stack.size() + 1 > maxDepth) {
            place = Place(stack, segment);
            return false;
        }
        stack.push_back({&child, child.cbegin(), 0, std::move(segment)});
    }
    return true;
}

} // namespace Engine
