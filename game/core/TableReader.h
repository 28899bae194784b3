#pragma once
// Reads one shipped data table: a JSON file whose top-level object holds one array of records
// under a fixed key. Every problem is a TableError whose text names the file and the place,
// "data/tables/items.json: items[12].Prices: not a number", because a bad table is a broken
// build of the game and must stop start-up where the fix is obvious.
#include "engine/render/Color.h"
#include "game/core/CurrencyEnums.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TableReader {
public:
    // One record of the array, with field readers that name the record in their errors.
    class Record {
    public:
        Record(const TableReader& table, const nlohmann::json& value, std::size_t index);

        std::int32_t Int(std::string_view field) const;                   // a whole number in int32 range
        float Float(std::string_view field) const;                        // any finite number, as float
        std::string String(std::string_view field) const;                 // a text
        CurrencyEnums::CurrencyId Currency(std::string_view field) const; // a currency name
        Engine::Color Color(std::string_view field) const;                // "#RRGGBB" or "#RRGGBBAA"
        const nlohmann::json& Array(std::string_view field) const;        // an array (may be empty)

        // "items[12].Prices"
        std::string Place(std::string_view field) const;
        [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    private:
        const nlohmann::json& Field(std::string_view field) const;

        const TableReader& m_Table;
        const nlohmann::json& m_Value;
        std::size_t m_Index;
    };

    // Reads and parses file; its records are the non-empty array under arrayKey.
    TableReader(const std::filesystem::path& file, std::string_view arrayKey);
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    std::size_t Size() const { return m_Records->size(); }
    Record At(std::size_t index) const;

    const std::string& FileName() const { return m_FileName; }
    const std::string& ArrayKey() const { return m_ArrayKey; }
    // "<file>: <where>: <problem>"
    [[noreturn]] void Fail(std::string_view where, std::string_view problem) const;

private:
    std::string m_FileName;
    std::string m_ArrayKey;
    nlohmann::json m_Document;
    const nlohmann::json* m_Records = nullptr;
};
