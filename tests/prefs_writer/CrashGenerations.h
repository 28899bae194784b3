#pragma once
// What the crash test's writer stores in each generation, shared by the writer and the test.
// Every value is derived from the generation number, so a torn (half-committed) state shows.
#include "engine/store/PreferenceStore.h"

#include <cstdint>
#include <string>

namespace CrashGenerations {

constexpr int kKeyCount = 12;

inline std::string TextOf(std::int64_t generation) {
    return "generation-" + std::to_string(generation);
}

inline std::string BlobOf(std::int64_t generation) {
    return std::string(3000, static_cast<char>('A' + generation % 26)) + std::to_string(generation);
}

inline void Write(Engine::PreferenceStore& store, std::int64_t generation) {
    if (generation % 37 == 0) {
        store.DeleteAll(); // exercises the clearing commit; everything is rewritten below
    }
    store.SetInt("gen", static_cast<int>(generation));
    store.SetString("text", TextOf(generation));
    store.SetFloat("half", static_cast<float>(generation) * 0.5f);
    store.SetString("blob", BlobOf(generation));
    for (int i = 0; i < kKeyCount; ++i) {
        store.SetInt("k" + std::to_string(i), static_cast<int>(generation * 100 + i));
    }
    if (generation % 2 == 0) {
        store.SetInt("even", static_cast<int>(generation));
    } else {
        store.DeleteKey("even");
    }
}

// Empty when the store holds exactly `generation`, else the keys that differ.
inline std::string Mismatch(const Engine::PreferenceStore& store, std::int64_t generation) {
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) {
            problems += what + "; ";
        }
    };
    expect(store.GetString("text") == TextOf(generation), "text");
    expect(store.GetFloat("half", -1.0f) == static_cast<float>(generation) * 0.5f, "half");
    expect(store.GetString("blob") == BlobOf(generation), "blob");
    for (int i = 0; i < kKeyCount; ++i) {
        expect(store.GetInt("k" + std::to_string(i), -1) == generation * 100 + i, "k" + std::to_string(i));
    }
    expect(generation % 2 == 0 ? store.GetInt("even", -1) == generation : !store.HasKey("even"), "even");
    return problems;
}

} // namespace CrashGenerations
