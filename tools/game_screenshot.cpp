// game_screenshot OUT.png [options]: loads the game scene with a throw-away save on the software
// renderer (no window on the desktop), plays some frames and writes what the player would see.
// For looking at screens while building them; nothing here is part of the game.
//
//   --frames N        frames of 1/60 s before the picture (default 90)
//   --lang CODE       the game's language (zh-CHS, en, fr, de, ru)
//   --demo            a save in mid game: coins, fuel, diamonds, cars on the board and the line
//   --message TEXT    a message toast just before the picture
//   --notice TEXT     a notice toast (with the coin icon) just before the picture
//   --bonus           the bonus panel open (with the coins counter in the top bar)
//   --language-dialog the language dialog open
//   --tap NAME        taps the widget of that name after the first frames (repeatable)
//   --width W --height H   picture size (default 720 x 1280)
#include "engine/app/EngineLoop.h"
#include "engine/graphics/Sprites.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/MessageManager.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/hud/UIGameManager.h"
#include "game/hud/UILanguageManager.h"
#include "game/services/art/GameArt.h"
#include "game/core/DataPath.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/core/GameTables.h"
#include "game/core/PlayerData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A save in mid game: a few levels up, balances in the thousands, a mixed board with three cars
// on the race line.
void MidGameSave() {
    PlayerData::Level = 6;
    PlayerData::Exp = 7;
    PlayerData::Coins = 48250.0;
    PlayerData::CoinUnit = 0;
    PlayerData::Coca = 1500.0;
    PlayerData::CocaUnit = 0;
    PlayerData::Diamonds = 124;
    PlayerData::Save();
    const int cells[][3] = {{0, 0, 5}, {1, 0, 4}, {2, 0, 4}, {3, 0, 6}, {0, 1, 3}, {1, 1, 5},
                            {2, 1, 2}, {3, 1, 1}, {0, 2, 2}, {2, 2, 3}, {1, 3, 1}};
    for (const auto& cell : cells)
        PlayerData::SaveItemStatic(cell[2], cell[0], cell[1]);
    const int racing[][2] = {{0, 0}, {1, 1}, {3, 0}};
    for (const auto& cell : racing)
        PlayerData::SaveItemMoving(1, cell[0], cell[1]);
    PlayerData::SaveTotalItemMoving(3);
}

int Fail(const char* message) {
    std::fprintf(stderr, "game_screenshot: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-')
        return Fail("usage: game_screenshot OUT.png [--frames N] [--lang CODE] [--demo] [--message TEXT] "
                    "[--notice TEXT] [--tap NAME] [--width W --height H]");
    const std::string out = argv[1];
    int frames = 90, width = 720, height = 1280;
    std::string language, message, notice;
    std::vector<std::string> taps;
    bool demo = false, bonus = false, languageDialog = false;
    for (int i = 2; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--lang") == 0 && more)
            language = argv[++i];
        else if (std::strcmp(argv[i], "--message") == 0 && more)
            message = argv[++i];
        else if (std::strcmp(argv[i], "--notice") == 0 && more)
            notice = argv[++i];
        else if (std::strcmp(argv[i], "--tap") == 0 && more)
            taps.emplace_back(argv[++i]);
        else if (std::strcmp(argv[i], "--width") == 0 && more)
            width = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && more)
            height = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--demo") == 0)
            demo = true;
        else if (std::strcmp(argv[i], "--bonus") == 0)
            bonus = true;
        else if (std::strcmp(argv[i], "--language-dialog") == 0)
            languageDialog = true;
        else
            return Fail((std::string("unknown option ") + argv[i]).c_str());
    }

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("mr-screenshot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(save);
    Engine::PlayerPrefs::Open(save);
    GameTables tables = GameTables::Load(DataPath::Tables());
    tables.ApplyToGameConfig();
    PlayerData::Load();
    if (!language.empty()) {
        PlayerData::DefaultLanguage = language;
        PlayerData::SaveDefaultLanguage();
    }
    if (demo)
        MidGameSave();

    Engine::Time::UseVirtualClock(true);
    GameArt::RegisterSprites();
    Engine::SdlWindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    std::string error;
    auto backend = Engine::SdlRenderBackend::Create(options, &error);
    if (!backend)
        return Fail(("no renderer: " + error).c_str());
    Engine::SdlRenderBackend* window = backend.get();
    int status = 0;
    {
        Engine::EngineLoop loop(std::move(backend));
        GameSceneBuilder::Register(std::move(tables));
        if (!Engine::SceneManager::LoadScene(GameSceneBuilder::SceneName))
            return Fail("the game scene does not load");
        const int before = frames / 2;
        for (int i = 0; i < before; ++i)
            loop.Step(1.0f / 60.0f);
        for (const std::string& name : taps) {
            if (!Engine::UIRegistry::Tap(name))
                std::fprintf(stderr, "game_screenshot: no tappable widget \"%s\"\n", name.c_str());
            for (int i = 0; i < 3; ++i)
                loop.Step(1.0f / 60.0f);
        }
        for (int i = before; i < frames; ++i)
            loop.Step(1.0f / 60.0f);
        if (bonus) {
            if (UIBonusManager* panel = Engine::SceneManager::FindObjectOfType<UIBonusManager>()) {
                panel->EnableHud();
                panel->SetIcon("icon_x5_coins");
            }
            if (UIGameManager* hud = UIGameManager::InstanceLookup())
                hud->EnableHubCoins();
        }
        if (languageDialog)
            if (UILanguageManager* dialog = UILanguageManager::InstanceLookup())
                dialog->EnableHud();
        if (MessageManager* messages = MessageManager::InstanceLookup()) {
            if (!message.empty())
                messages->ShowMessage(message);
            if (!notice.empty())
                messages->ShowNotice(notice, Engine::Sprites::Get("icon_coin"));
        }
        for (int i = 0; i < 20; ++i) // the toasts grow in for 0.2 s
            loop.Step(1.0f / 60.0f);
        if (!window->Screenshot(out))
            status = Fail("the picture could not be written");
        Engine::SceneManager::Reset();
        loop.Shutdown();
    }
    Engine::PlayerPrefs::Close();
    std::filesystem::remove_all(save);
    if (status == 0)
        std::printf("wrote %s\n", out.c_str());
    return status;
}
