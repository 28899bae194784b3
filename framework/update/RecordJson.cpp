/*
 * Converts between JSON values and the fields of a record, and rejects what does not fit. On
 * reading, ParseObjectText yields the object, FindKey picks the value for a field name, and the
 * ReadField overloads convert it by its JSON type; a failure leaves through Fail as a RecordError.
 * WriteField goes the other way. No state is kept between calls.
 */
#include "framework/update/RecordJson.h"

#include "engine/log/LogExcerpt.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace Kestrel::Framework::Update::RecordJson {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for a negative char, which
        // non-ASCII bytes can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

[[noreturn]] void Fail(std::string_view where, std::string_view what) {
    throw RecordError(std::string(where) + ": " + std::string(what));
}

// Int32 parsing of decimal text: surrounding blanks and a sign allowed.
bool ParseInt32(std::string_view text, int& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Blank text fails rather than counting as 0, unlike a JSON null in ReadField.
    if (text.empty())
        return false;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "12a" stops at the "a" and fails.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    // The 64-bit value lets 2147483648 parse and then be refused here instead of wrapping.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

// The result points into `object`, so it is valid only while that object lives unchanged; nullptr
// means no match.
const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view key) {
    if (auto it = object.find(key); it != object.end())
        return &*it;
    // nlohmann::json iterates its keys in sorted order, so with both "ID" and "Id" present, "id"
    // finds "ID".
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (EqualsIgnoreCase(it.key(), key))
            return &it.value();
    }
    return nullptr;
}

// Numbers keep their JSON spelling: 7 becomes "7" and 1.0 becomes "1.0".
void ReadField(const nlohmann::json& value, NullableString& field, std::string_view where) {
    if (value.is_null())
        field.reset();
    else if (value.is_string())
        field = value.get<std::string>();
    else if (value.is_number_integer())
        field = value.dump();
    else if (value.is_number_float())
        field = value.dump();
    else if (value.is_boolean())
        field = value.get<bool>() ? "True" : "False";
    else
        Fail(where, "expected text, found " + std::string(value.type_name()));
}

void ReadField(const nlohmann::json& value, int& field, std::string_view where) {
    if (value.is_null()) {
        field = 0;
    } else if (value.is_number_integer()) {
        // Unsigned values are read as such because 18446744073709551615 taken as int64 would
        // become -1 and pass the range test.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                Fail(where, "integer out of range");
            field = static_cast<int>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                Fail(where, "integer out of range");
            field = static_cast<int>(v);
        }
    } else if (value.is_number_float()) {
        // 3.0 is accepted as 3 while 3.5 fails the trunc test; the negated range test also refuses
        // NaN.
        const double v = value.get<double>();
        // The range first: converting a double beyond the integer's range is undefined.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) ||
            std::trunc(v) != v)
            Fail(where, "not a 32-bit integer");
        field = static_cast<int>(v);
    } else if (value.is_string()) {
        if (!ParseInt32(value.get_ref<const std::string&>(), field))
            Fail(where,
                 "not a 32-bit integer: \"" + Engine::Excerpt(value.get_ref<const std::string&>()) + "\"");
    } else {
        Fail(where, "expected an integer, found " + std::string(value.type_name()));
    }
}

nlohmann::ordered_json WriteField(const NullableString& field) {
    return field ? nlohmann::ordered_json(*field) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json WriteField(int field) {
    return nlohmann::ordered_json(field);
}

nlohmann::json ParseObjectText(std::string_view text, std::string_view recordName) {
    // With exceptions turned off, a syntax error comes back as a discarded value, so callers see
    // RecordError and not the library's own exception.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        Fail(recordName, "not JSON");
    if (!parsed.is_object())
        Fail(recordName, "not a JSON object");
    return parsed;
}

} // namespace Kestrel::Framework::Update::RecordJson
