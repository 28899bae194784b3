#pragma once
// The JSON form of the backend records, shared by all of them: keys are the field names, written
// in declaration order; a string or record field that holds nothing is written as null. Reading
// takes a key that matches a name exactly, or else one that differs only in letter case; missing
// keys and nulls leave the field empty or 0, unknown keys are ignored. Numbers are accepted for
// string fields (as their decimal text) and decimal strings for int fields, as the backend is not
// strict about either. A body that is not a JSON object, or a value that cannot be converted
// (a record where text is expected, an int out of 32-bit range...), throws RecordError naming the
// record and the field.
//
// A record describes itself once with a static Visit(visitor, record) that names each field in
// order; Read and Write below do the rest.
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Update {

// A text of a record: nullopt when the reply had none (written back as null).
using NullableString = std::optional<std::string>;

// "" for a text that holds nothing.
inline const std::string& ValueOrEmpty(const NullableString& text) {
    static const std::string empty;
    return text ? *text : empty;
}

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace RecordJson {

// Field readers and writers, one per field kind.
void ReadField(const nlohmann::json& value, NullableString& field, std::string_view where);
void ReadField(const nlohmann::json& value, int& field, std::string_view where);
nlohmann::ordered_json WriteField(const NullableString& field);
nlohmann::ordered_json WriteField(int field);

// The value of `key` in `object`: exact match first, else the first key equal ignoring case.
const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view key);

template <class R> nlohmann::ordered_json WriteRecord(const R& record);
template <class R> R ReadRecord(const nlohmann::json& object, std::string_view where);

template <class R> nlohmann::ordered_json WriteField(const std::optional<R>& field) {
    return field ? WriteRecord(*field) : nlohmann::ordered_json(nullptr);
}

template <class R>
void ReadField(const nlohmann::json& value, std::optional<R>& field, std::string_view where) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    field = ReadRecord<R>(value, where);
}

template <class R> nlohmann::ordered_json WriteRecord(const R& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    R::Visit([&out](std::string_view name, const auto& field) { out[std::string(name)] = WriteField(field); },
             record);
    return out;
}

template <class R> R ReadRecord(const nlohmann::json& object, std::string_view where) {
    if (!object.is_object())
        throw RecordError(std::string(where) + ": not a JSON object");
    R record{};
    R::Visit(
        [&object, where](std::string_view name, auto& field) {
            if (const nlohmann::json* value = FindKey(object, name))
                ReadField(*value, field, std::string(where) + "." + std::string(name));
        },
        record);
    return record;
}

// The whole text of a record, and a record from a reply body or stored text.
template <class R> std::string ToJson(const R& record) {
    return WriteRecord(record).dump();
}
nlohmann::json ParseObjectText(std::string_view text, std::string_view recordName);
template <class R> R FromJson(std::string_view text) {
    return ReadRecord<R>(ParseObjectText(text, R::RecordName), R::RecordName);
}

} // namespace RecordJson

} // namespace Kestrel::Framework::Update
