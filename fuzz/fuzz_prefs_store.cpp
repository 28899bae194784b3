// The preference store opened on an arbitrary file: whatever the bytes, opening must give a
// usable store (the file moved aside when it is no store), and reads, writes and a commit must
// work on it.
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto folder = Fuzz::Scratch() / "store";
    Fuzz::Clear(folder);
    Fuzz::WriteFile(folder / Engine::PreferenceStore::kFileName, Fuzz::Text(data, size));
    Engine::PlayerPrefs::Open(folder);
    Engine::PlayerPrefs::GetString("PlayerCoins");
    Engine::PlayerPrefs::GetInt("PlayerLevel", 1);
    Engine::PlayerPrefs::GetFloat("PlayerCoca");
    Engine::PlayerPrefs::HasKey("ItemStatic-0-0");
    Engine::PlayerPrefs::SetInt("PlayerLevel", 7);
    Engine::PlayerPrefs::SetString("PlayerCoins", "1234.5");
    Engine::PlayerPrefs::Save();
    if (Engine::PlayerPrefs::GetInt("PlayerLevel") != 7)
        std::abort(); // a write reads back
    Engine::PlayerPrefs::Close();
    return 0;
}
