/*
 * Loads a JSON table and hands out its records through checked field readers. The constructor does
 * all the file work and throws on the first problem, so an existing reader has a non-empty array.
 * At wraps one element in a Record, whose readers go through Field for presence and then check
 * type and range themselves. Failures from records and table meet in TableReader::Fail, which
 * throws. Records refer into the reader's document, so the reader must outlive them.
 */
#include "game/core/TableReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Gives 0 to 15 for a digit of either case, so 'b' and 'B' are both 11, and -1 for other
// characters.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The name and key are set before the body runs because Fail and the checks below use them.
TableReader::TableReader(const std::filesystem::path& file, std::string_view arrayKey)
    : m_FileName(file.generic_string()), m_ArrayKey(arrayKey) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail("file", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The parser's own exception is turned into a TableError so that the message names the file.
    try {
        m_Document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        Fail("file", std::string("not valid JSON (") + error.what() + ")");
    }
    if (!m_Document.is_object())
        Fail("file", "not a JSON object");
    // The object test above has to come first: a lookup by key finds nothing in other JSON values,
    // and the message would then be "missing".
    const auto found = m_Document.find(m_ArrayKey);
    if (found == m_Document.end())
        Fail(m_ArrayKey, "missing");
    if (!found->is_array())
        Fail(m_ArrayKey, "not an array");
    if (found->empty())
        Fail(m_ArrayKey, "empty");
    // Points into m_Document, which must not be changed or replaced afterwards; the deleted copy
    // operations keep the pointer from ending up in another reader.
    m_Records = &*found;
}

// The index must be below Size(), as the const element access does no bounds check of its own.
TableReader::Record TableReader::At(std::size_t index) const {
    const nlohmann::json& value = (*m_Records)[index];
    Record record(*this, value, index);
    if (!value.is_object())
        Fail(m_ArrayKey + "[" + std::to_string(index) + "]", "not an object");
    return record;
}

void TableReader::Fail(std::string_view where, std::string_view problem) const {
    std::string message = m_FileName;
    message += ": ";
    message += where;
    message += ": ";
    message += problem;
    throw TableError(message);
}

TableReader::Record::Record(const TableReader& table, const nlohmann::json& value, std::size_t index)
    : m_Table(table), m_Value(value), m_Index(index) {}

std::string TableReader::Record::Place(std::string_view field) const {
    // Index 12 of "items" with field "Prices" gives "items[12].Prices"; an empty field stops at
    // "items[12]" and names the whole record.
    std::string place = m_Table.ArrayKey() + "[" + std::to_string(m_Index) + "]";
    if (!field.empty()) {
        place += '.';
        place += field;
    }
    return place;
}

void TableReader::Record::Fail(std::string_view field, std::string_view problem) const {
    m_Table.Fail(Place(field), problem);
}

// Only absence fails here. A field that is present but null is returned and then refused by the
// caller's type check.
const nlohmann::json& TableReader::Record::Field(std::string_view field) const {
    const auto found = m_Value.find(field);
    if (found == m_Value.end())
        Fail(field, "missing");
    return *found;
}

// The JSON library stores numbers as floating, unsigned or signed, and each kind needs its own
// range check before the cast.
std::int32_t TableReader::Record::Int(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_number())
        Fail(field, "not a number");
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 12.0 passes as 12, while 12.5 is refused instead of being rounded.
        if (number != std::trunc(number))
            Fail(field, "not a whole number");
        // Checked before the cast, because converting a double outside the target range to an
        // integer is undefined.
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            Fail(field, "out of range");
        return static_cast<std::int32_t>(number);
    }
    // Handled before the signed read: 18446744073709551615 read as int64 would become -1 and slip
    // through the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fail(field, "out of range");
        return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        Fail(field, "out of range");
    return static_cast<std::int32_t>(number);
}

float TableReader::Record::Float(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_number())
        Fail(field, "not a number");
    // Read as double so that a value too large for float is still seen by the check; the final
    // cast may round.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(field, "out of range");
    return static_cast<float>(number);
}

std::string TableReader::Record::String(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_string())
        Fail(field, "not a string");
    return value.get<std::string>();
}

// Wrong type and unknown name give the same message, which lists the accepted names.
CurrencyEnums::CurrencyId TableReader::Record::Currency(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_string())
        Fail(field, "not a currency name (Diamonds, Coca, Cash, Ads or Lock)");
    const auto id = CurrencyEnums::FromName(value.get_ref<const std::string&>());
    if (!id)
        Fail(field, "not a currency name (Diamonds, Coca, Cash, Ads or Lock)");
    return *id;
}

Engine::Color TableReader::Record::Color(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_string())
        Fail(field, "not a colour text (#RRGGBB or #RRGGBBAA)");
    const std::string& text = value.get_ref<const std::string&>();
    // The length decides whether alpha is given, and it guarantees that the loop below finds its
    // digits in complete pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        Fail(field, "not a colour text (#RRGGBB or #RRGGBBAA)");
    // Alpha starts at 1 and keeps that value for the seven-character form.
    float channels[4] = {0, 0, 0, 1};
    // i steps over digit pairs from just after '#'. "#FF8000" gives 255, 128 and 0, stored as 1,
    // about 0.502 and 0.
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            Fail(field, "not a colour text (#RRGGBB or #RRGGBBAA)");
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// An empty array is accepted here, unlike the table's own. The reference stays valid only as long
// as the table.
const nlohmann::json& TableReader::Record::Array(std::string_view field) const {
    const nlohmann::json& value = Field(field);
    if (!value.is_array())
        Fail(field, "not an array");
    return value;
}
