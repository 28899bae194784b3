#pragma once
// How deep arrays and objects nest in a parsed JSON document, measured without recursion.
// Parsing itself is iterative, but copying, comparing, writing and most readers of a document
// recurse once per level, so outside documents are checked against a depth before any of that:
// a file of 100,000 nested arrays must give an error, not a stack overflow.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace Engine {

// True when no value lies deeper than maxDepth levels (the document itself is level 1, a
// scalar document level 0). Otherwise false, and place names where the limit was passed as a
// path from the root ("objects[0].children[0].children[0]...", cut after its first levels).
bool CheckJsonNesting(const nlohmann::json& document, std::size_t maxDepth, std::string& place);

} // namespace Engine
