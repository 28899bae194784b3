// Scripts played on the real game scene, headless: every gesture reaches the game through
// Engine::Input, frame by frame, as a finger would.
#include "tests/game/board/BoardSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/scene/script/ScriptParser.h"
#include "game/scene/script/ScriptPlayer.h"
#include "game/scene/script/ScriptStateDump.h"
#include "game/scene/script/ScriptTarget.h"
#include "game/features/bonus/BonusManager.h"
#include "game/core/Helper.h"
#include "game/core/TutorialEnums.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the primary pointer did in every frame that it was down, held or released.
class PointerProbe : public Engine::Component {
public:
    // One entry per recorded frame. The frame number is kept because the position in the list says
    // nothing about when the frame ran: frames without pointer activity leave no entry.
    struct Sample {
        int frame;
        bool down;
        bool held;
        bool up;
        Engine::Vector2 at;
    };
    std::vector<Sample> samples;

    // Reads the three states of button 0 once and stores them together, so an entry describes a
    // single frame. A frame in which none of them is set is skipped, which lets a test take the
    // first entry as the start of the gesture and the last as its end.
    void Update() override {
        const bool down = Engine::Input::GetMouseButtonDown(0);
        const bool held = Engine::Input::GetMouseButton(0);
        const bool up = Engine::Input::GetMouseButtonUp(0);
        if (down || held || up) {
            const Engine::Vector3 at = Engine::Input::mousePosition();
            samples.push_back({Engine::Time::frameCount(), down, held, up, {at.x, at.y}});
        }
    }
};

// Counts the application's trips to the background.
class PauseProbe : public Engine::Component {
public:
    // Keeps the calls in order, so comparing the whole list checks both how many there were and
    // which came first.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Base of the script tests. Each call to Play builds a new player, while the loop, the scene and
// the save data carry on, so a test can play several scripts one after another and check the game
// in between.
class ScriptPlayerTest : public BoardSceneFixture {
protected:
    // Parses and plays the script headless; returns the exit code.
    int Play(const std::string& text) {
        std::vector<ScriptCommand> commands;
        const ScriptError parsed = ScriptParser::Parse(text, commands);
        // A non-fatal check, because GoogleTest's fatal ones need a function that returns void.
        // After a parse error the test is marked as failed and the run still goes on with the
        // commands it has.
        EXPECT_FALSE(parsed) << "the test's script parses: " << parsed.reason;
        // Replaces the player of the previous call, so the error, the frame count and the quit
        // flag read afterwards belong to the latest script only.
        player = std::make_unique<ScriptPlayer>(std::move(commands));
        // Returns when the script has ended or stopped at an error, so the caller can check the
        // game's state straight away. Frames have a fixed length, which is what makes the frame
        // counts in these tests exact.
        return player->RunHeadless(*loop, kFrame);
    }

    Engine::Canvas* MakeCanvas() {
        return Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    }
    // A button centred at a canvas point.
    Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 centre,
                               Engine::Vector2 size = {160, 80}) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->Place({0.0f, 0.0f}, {0.0f, 0.0f}, size);
        // With the pivot in the middle, the anchored position is the button's centre. A default
        // button at (600, 150) covers 520 to 680 across and 110 to 190 in height, and the drag
        // test below relies on those bounds.
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(centre);
        object->AddComponent<Engine::UIImage>();
        return object->AddComponent<Engine::Button>();
    }
    // Converts through the first root canvas. A test must call MakeCanvas or otherwise have a
    // canvas first, since at(0) throws on an empty list.
    static Engine::Vector2 ScreenOfCanvas(Engine::Vector2 canvasPoint) {
        std::vector<Engine::Canvas*> canvases;
        Engine::Canvas::GetRootCanvases(canvases);
        return canvases.at(0)->CanvasToScreenPoint(canvasPoint);
    }

    // Kept after the run so that tests can read how the last script went. It is null until the
    // first call to Play.
    std::unique_ptr<ScriptPlayer> player;
};

// ---- a session on the board ----------------------------------------------------------------

TEST_F(ScriptPlayerTest, BoxesMergesLevelUpAndALap) {
    // A fresh save, but with the guided first steps done: they are not what this test is about.
    for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
        PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
    // Loaded only after the tutorial steps are saved as done, so the scene starts with them
    // already set.
    LoadScene(1);
    // The counts, cells and experience further down all assume this starting point, so the test
    // stops here if it does not hold.
    ASSERT_EQ(PlayerData::Level, 1) << "a fresh save starts at level 1";
    ASSERT_EQ(board->GetColumn(), 2) << "on a 2 x 2 board";

    // The box button reloads for 8 s; at level 1 its boxes hold level-1 cars. Four boxes fill
    // the four cells, whichever each one lands on.
    ASSERT_EQ(Play("wait 8.2s\n"
                   "tap button touchbox\n"
                   "wait 8.2s\n"
                   "tap button touchbox\n"
                   "wait 8.2s\n"
                   "tap button touchbox\n"
                   "wait 8.2s\n"
                   "tap button touchbox\n"
                   "wait 0.5s   # the last box lands\n"),
              0)
        << "the box button plays: " << player->error().reason;
    // All four cells have to be checked because the landing order is not fixed. The null test
    // comes first, so an empty cell fails the check instead of being dereferenced.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        ASSERT_TRUE(Node(x, y) != nullptr && Node(x, y)->GetPoolId() == PoolEnums::PoolId::BaseItemBox)
            << "a box stands in cell (" << x << ", " << y << ")";
    ASSERT_EQ(Play("tap cell 0 0\ntap cell 1 0\ntap cell 0 1\ntap cell 1 1\nwait 0.5s\n"), 0)
        << "the boxes open: " << player->error().reason;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        ASSERT_EQ(LevelAt(x, y), 1) << "a level-1 car came out of the box in (" << x << ", " << y << ")";
    ASSERT_TRUE(dynamic_cast<BasePlaneComponent*>(Node(0, 0)) != nullptr) << "a car, no longer a box";
    // A copy taken while the board is still 2 x 2, to be compared with the same cell once the
    // board has grown.
    const Engine::Vector3 before = Centre(1, 1);

    // The first drag leaves a level 2 in (1, 0), the second a level 2 in (1, 1), and the third
    // joins them into a level 3 in (1, 1). Only the first and third make a level not seen before,
    // so only they are followed by a tap on the close button. Tapping a button that is not shown
    // would end the script with an error.
    ASSERT_EQ(Play("drag cell 0 0 cell 1 0   # two level-1 cars make a level 2\n"
                   "wait 1s\n"
                   "tap button unlock.close # the first level-2 car is announced\n"
                   "drag cell 0 1 cell 1 1\n"
                   "wait 1s\n"
                   "drag cell 1 0 cell 1 1   # and the two level 2 a level 3\n"
                   "wait 1.5s\n"
                   "tap button unlock.close # and so is the first level-3 car\n"),
              0)
        << "the merges play: " << player->error().reason;
    EXPECT_EQ(LevelAt(1, 1), 3) << "a level-3 car stands where the last drag ended";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}})
        EXPECT_EQ(Node(x, y), nullptr) << "cell (" << x << ", " << y << ") was emptied by a merge";
    EXPECT_EQ(PlayerData::LastLevelUnlocked, 3) << "level 3 is the best car made";

    // Experience 1 + 1 + 2 reaches the 4 of level 1: level 2 with 6 cells on a 4 x 2 board.
    EXPECT_EQ(PlayerData::Level, 2) << "the merges' experience levels up";
    EXPECT_EQ(PlayerData::Exp, 0) << "with nothing left over";
    EXPECT_EQ(board->GetColumn(), 4) << "the board grows to four columns";
    EXPECT_EQ(board->GetRow(), 2) << "and two rows";
    // The grid has 4 x 2 = 8 places, so two of them exist without being usable.
    EXPECT_EQ(board->GetMaxNodeActive(), 6) << "of which six cells are in use";
    const Engine::Vector3 centre = board->_TransformStartPosition->position();
    // The outer columns of a centred board lie equally far from its centre, so their positions add
    // up to twice the centre. Around x = 5, for example, columns at 2 and 8 give 10. The next
    // check does the same for the two rows.
    EXPECT_NEAR(Centre(0, 0).x + Centre(3, 0).x, 2.0f * centre.x, 1e-4f) << "re-centred across";
    EXPECT_NEAR(Centre(0, 0).y + Centre(0, 1).y, 2.0f * centre.y, 1e-4f) << "and up and down";
    // Only x is compared because the number of rows stays at two. With a spacing of 1, column 1 of
    // a centred pair lies 0.5 to one side of the centre, and column 1 of a centred four lies 0.5
    // to the other.
    EXPECT_NE(Centre(1, 1).x, before.x) << "the cell moved with the re-centring";
    const Engine::Vector3 at = Node(1, 1)->transform()->position();
    EXPECT_NEAR(at.x, Centre(1, 1).x, 1e-4f) << "and the car moved with its cell";
    EXPECT_NEAR(at.y, Centre(1, 1).y, 1e-4f) << "and the car moved with its cell";

    // One lap of the level-3 car pays the table's coins: profit per second times lap seconds.
    const ItemNodeData* level3 = board->GetItemDefinition(3);
    // Worked out from the level table rather than written as a number, so new profit values do not
    // break the check.
    const double lap = static_cast<double>(level3->ProfitPerSec * level3->PerCircleTime);
    // The balance before the race. The payment is checked as a difference, so coins earned earlier
    // do not matter.
    const double coins = PlayerData::Coins;
    // The wait has to cover the end of one lap but not of a second one, since exactly one payment
    // is expected below. A change to the level-3 lap time may need a change here.
    ASSERT_EQ(Play("drag cell 1 1 line\n"
                   "wait 5s  # one lap and a bit\n"),
              0)
        << "the race plays: " << player->error().reason;
    EXPECT_EQ(board->GetNumberBaseActive(), 1) << "the car races";
    // The racing car still holds its cell, which is why the state below lists (1, 1) as racing and
    // not as empty.
    EXPECT_TRUE(Node(1, 1)->IsBusy()) << "from its cell";
    EXPECT_DOUBLE_EQ(PlayerData::Coins - coins, lap) << "one lap paid the table's coins";

    const nlohmann::ordered_json state = ScriptStateDump::Capture();
    EXPECT_EQ(state["level"], 2) << "the state's level";
    EXPECT_EQ(state["board"]["columns"], 4) << "the state's board columns";
    EXPECT_EQ(state["board"]["usable"], 6) << "the state's usable cells";
    // Only usable cells are listed, so the count is 6 and not the 8 places of the grid.
    ASSERT_EQ(state["board"]["cells"].size(), 6u) << "one cell entry per usable cell";
    // Counts the matches, because the loop alone would not notice if the racing cell were left out
    // or listed twice.
    int racing = 0;
    for (const auto& cell : state["board"]["cells"]) {
        if (cell["col"] == 1 && cell["row"] == 1) {
            EXPECT_EQ(cell["kind"], "racing") << "the racing car's cell";
            EXPECT_EQ(cell["level"], 3) << "keeps its level";
            ++racing;
        } else {
            EXPECT_EQ(cell["kind"], "empty") << "every other cell is empty";
            EXPECT_TRUE(cell["level"].is_null()) << "and has no level";
        }
        EXPECT_TRUE(cell["box"].is_null()) << "no cell holds a box";
    }
    EXPECT_EQ(racing, 1) << "the racing cell is listed once";
    EXPECT_EQ(state["line"]["count"], 1) << "one racer on the line";
    EXPECT_EQ(state["line"]["capacity"], 3) << "of the three places of level 2";
    EXPECT_DOUBLE_EQ(state["coins"]["value"].get<double>(), PlayerData::Coins) << "the state's coins";
    EXPECT_EQ(state["coins"]["text"],
              ApplicationManager::Instance->GetPlayerCoinsText(PlayerData::Coins, PlayerData::CoinUnit))
        << "with the HUD's text";
    EXPECT_TRUE(state["dialog"].is_null()) << "no dialog is open";
    // No frame runs between the capture and this line, so the two numbers must be equal.
    EXPECT_EQ(state["frame"], Engine::Time::frameCount()) << "the state's frame";
}

// ---- the gestures, frame by frame ------------------------------------------------------------

TEST_F(ScriptPlayerTest, TapIsOnePressAndOneReleaseOnTheTarget) {
    LoadScene(1);
    // Added after the scene is loaded and before the script starts, so it is there for every frame
    // that the script runs.
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    ASSERT_EQ(Play("tap world 1.5 -2\n"), 0) << player->error().reason;
    const Engine::Vector2 target = Screen({1.5f, -2.0f, 0.0f});
    // Fatal, because the checks below read both entries by index.
    ASSERT_EQ(probe->samples.size(), 2u) << "a tap is seen in two frames";
    EXPECT_TRUE(probe->samples[0].down) << "pressed in the first";
    EXPECT_TRUE(probe->samples[1].up) << "released in the second";
    EXPECT_EQ(probe->samples[1].frame, probe->samples[0].frame + 1) << "the very next frame";
    for (const PointerProbe::Sample& sample : probe->samples) {
        EXPECT_NEAR(sample.at.x, target.x, 1e-3f) << "at the world point's screen position";
        EXPECT_NEAR(sample.at.y, target.y, 1e-3f) << "at the world point's screen position";
    }
    EXPECT_EQ(player->framesRun(), 2) << "and the tap took two frames";
}

TEST_F(ScriptPlayerTest, DragPressesMovesOverSixFramesAndReleases) {
    LoadScene(1);
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    // The script's screen points are canvas pixels, and ScreenOfCanvas needs a root canvas to
    // convert the expected ones.
    MakeCanvas();
    ASSERT_EQ(Play("drag screen 100 200 400 800\n"), 0) << player->error().reason;
    const Engine::Vector2 from = ScreenOfCanvas({100, 200});
    const Engine::Vector2 to = ScreenOfCanvas({400, 800});
    // One press, six moves and one release make 8 entries.
    ASSERT_EQ(probe->samples.size(), 2u + ScriptPlayer::DragMoveFrames) << "press, six moves, release";
    EXPECT_TRUE(probe->samples.front().down) << "it starts with a press";
    EXPECT_NEAR(probe->samples.front().at.x, from.x, 1e-3f) << "at the start point";
    EXPECT_NEAR(probe->samples.front().at.y, from.y, 1e-3f) << "at the start point";
    // Covers entries 1 to 6, leaving out the press and the release. The comparison is strict, so a
    // frame in which the pointer stands still fails. It works on y because the drag runs upwards
    // from 200 to 800.
    for (std::size_t i = 1; i + 1 < probe->samples.size(); ++i) {
        EXPECT_TRUE(probe->samples[i].held && !probe->samples[i].up) << "frame " << i << " holds";
        EXPECT_GT(probe->samples[i].at.y, probe->samples[i - 1].at.y) << "frame " << i << " moves on";
    }
    EXPECT_TRUE(probe->samples.back().up) << "it ends with a release";
    EXPECT_NEAR(probe->samples.back().at.x, to.x, 1e-3f) << "at the end point";
    EXPECT_NEAR(probe->samples.back().at.y, to.y, 1e-3f) << "at the end point";
}

TEST_F(ScriptPlayerTest, WaitsCountFramesOrUnscaledSeconds) {
    LoadScene(1);
    ASSERT_EQ(Play("wait 10\n"), 0);
    EXPECT_EQ(player->framesRun(), 10) << "wait 10 is ten frames";
    ASSERT_EQ(Play("wait 0.5s\n"), 0);
    // The count starts again with each script: 0.5 s x 60 gives 30, and the ten frames of the
    // script before are not added.
    EXPECT_EQ(player->framesRun(), 30) << "half a second is 30 frames of 1/60 s";
    // At scale 0 scaled time stands still, so a wait measured in it would never end. In unscaled
    // time 0.25 s x 60 gives 15 frames.
    Engine::Time::SetTimeScale(0.0f);
    ASSERT_EQ(Play("wait 0.25s\n"), 0);
    EXPECT_EQ(player->framesRun(), 15) << "a held time scale does not stretch a wait";
    // The scale is global to the engine, so it is put back before the next script.
    Engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(Play("wait 0\nwait 0s\n"), 0);
    EXPECT_EQ(player->framesRun(), 0) << "empty waits run no frame";
}

TEST_F(ScriptPlayerTest, ClockPauseResumeAndQuit) {
    LoadScene(1);
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<PauseProbe>();
    const Engine::UtcClock::TimePoint start = Engine::UtcClock::Now();
    // The clock command needs no frame and so works in the background, whereas a wait there is an
    // error and has to come after the resume. Quitting counts as success, so the result is 0
    // although a command is left over.
    ASSERT_EQ(Play("pause\nclock +3600\nresume\nwait 2\nquit\nwait 100\n"), 0) << player->error().reason;
    // An exact comparison: the two frames that were played must not move this clock.
    EXPECT_EQ(Engine::UtcClock::Now() - start, std::chrono::seconds(3600)) << "the clock moved an hour";
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false})) << "to the background and back";
    EXPECT_FALSE(loop->paused()) << "the game is in the foreground again";
    EXPECT_TRUE(player->quit()) << "the script quit";
    EXPECT_TRUE(loop->quitRequested()) << "as the close button does";
    EXPECT_EQ(player->framesRun(), 2) << "and nothing after the quit was played";
}

// ---- widgets and tap areas -----------------------------------------------------------------------

TEST_F(ScriptPlayerTest, TapButtonClicksThroughTheEventSystem) {
    LoadScene(1);
    Engine::Screen::SetResolution(1000, 1000); // letterboxed: the canvas is not the screen
    Engine::Canvas* canvas = MakeCanvas();
    Engine::Button* shop = MakeButton("shop", canvas->transform(), {600, 150});
    // Its height of 1100 is more than the 1000 pixels of the screen, so the tap can only land on
    // it if canvas points are converted to screen points.
    Engine::Button* speedup = MakeButton("speedup", canvas->transform(), {120, 1100});
    // A disabled widget does not stop the script, unlike a ScriptTarget that is not interactable,
    // which is refused with an error.
    speedup->SetInteractable(false);
    int shopClicks = 0, speedupClicks = 0;
    shop->onClick.Add([&shopClicks] { ++shopClicks; });
    speedup->onClick.Add([&speedupClicks] { ++speedupClicks; });
    Step();

    ASSERT_EQ(Play("tap button shop\nwait 1\ntap button speedup\n"), 0) << player->error().reason;
    EXPECT_EQ(shopClicks, 1) << "the shop button was clicked once";
    EXPECT_EQ(speedupClicks, 0) << "a disabled button is pressed like any other and does nothing";

    ASSERT_EQ(Play("tap screen 600 150\n"), 0) << "a canvas pixel: " << player->error().reason;
    EXPECT_EQ(shopClicks, 2) << "a tap at the button's canvas pixel clicks it too";
    // Pressed on the button and released at height 600, far above its upper edge at 190. The
    // counter therefore stays at the 2 reached by the two taps.
    ASSERT_EQ(Play("drag screen 600 150 600 600\n"), 0) << player->error().reason;
    EXPECT_EQ(shopClicks, 2) << "a press dragged away from the button is no click";
}

TEST_F(ScriptPlayerTest, TapAreaInTheWorldIsTappedAtItsCentre) {
    LoadScene(1);
    Engine::GameObject* car = Engine::GameObject::Create("BonusCar");
    car->transform().SetPosition({1.0f, 3.0f, 0.0f});
    auto* target = car->AddComponent<ScriptTarget>("bonus.test", Engine::Vector2{1.4f, 0.9f});
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    ASSERT_EQ(Play("tap button bonus.test\n"), 0) << player->error().reason;
    ASSERT_EQ(probe->samples.size(), 2u) << "a press and a release";
    const Engine::Vector2 centre = Screen(target->center());
    EXPECT_NEAR(probe->samples[0].at.x, centre.x, 1e-3f) << "at the area's centre";
    EXPECT_NEAR(probe->samples[0].at.y, centre.y, 1e-3f) << "at the area's centre";
    // Looked up by the exact name, with null for an unknown one.
    EXPECT_EQ(ScriptTarget::Find("bonus.test"), target) << "found by name";
    EXPECT_EQ(ScriptTarget::Find("bonus.other"), nullptr) << "an unknown name finds nothing";
}

TEST_F(ScriptPlayerTest, BonusCarIsTappedByItsName) {
    LoadScene(1);
    BonusManager* bonus = BonusManager::Instance;
    ASSERT_NE(bonus, nullptr) << "the game scene has the bonus car";
    ASSERT_EQ(Play("wait 1s   # a bonus never collected: the car comes at once\n"
                   "tap button bonus.car\n"
                   "wait 0.5s\n"),
              0)
        << "the car is tapped: " << player->error().reason;
    EXPECT_TRUE(bonus->IsEnable) << "the tap opened the bonus panel";
    EXPECT_EQ(ScriptStateDump::Capture()["dialog"], "BonusManager") << "the panel is the open dialog";
    // The two refusals in this test have different causes. Here the car cannot be used because its
    // panel is open; further down it is not shown at all. The reason text is what tells them
    // apart, since the exit code is the same.
    EXPECT_EQ(Play("tap button bonus.car\n"), ScriptPlayer::ExitScriptError) << "a second tap is refused";
    EXPECT_NE(player->error().reason.find("tap area \"bonus.car\" is not interactable now"),
              std::string::npos)
        << "while the panel is open the car takes no tap: " << player->error().reason;
    bonus->DisableBonusManager();
    // Without a recent time the bonus would count as never collected and the car would be due at
    // once. The time is set before the refresh so that the refresh can take it into account.
    PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString(); // as if just collected
    bonus->RefreshAppearBonusReward();
    StepSeconds(0.5f);
    EXPECT_EQ(Play("tap button bonus.car\n"), ScriptPlayer::ExitScriptError) << "a hidden car is refused";
    EXPECT_NE(player->error().reason.find("tap area \"bonus.car\" is not shown"), std::string::npos)
        << "while it waits to come back the car is not shown: " << player->error().reason;
}

TEST_F(ScriptPlayerTest, StateNamesTheKindOfEveryBox) {
    // Set before the scene is loaded. It gives six usable cells, enough for the three boxes placed
    // below.
    UseLevels({{6, 2}});
    LoadScene(1);
    board->SetRandomTouchBoxReward();
    board->SetRandomReward();
    board->SetBoxReward(2);
    StepSeconds(0.5f);
    const nlohmann::ordered_json state = ScriptStateDump::Capture();
    std::map<std::string, int> kinds;
    for (const auto& cell : state["board"]["cells"]) {
        // Cells without a box are passed over here. Nothing is lost by that, because the final
        // comparison of the whole map fails on a missing, extra or repeated kind.
        if (cell["kind"] == "box") {
            ASSERT_TRUE(cell["box"].is_string()) << "a box cell names its kind";
            ++kinds[cell["box"].get<std::string>()];
            EXPECT_TRUE(cell["level"].is_number_integer()) << "and the level of the car inside";
        }
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"RandomBox", 1}, {"RewardBox", 1}, {"ShopBox", 1}}))
        << "one box of each kind";
}

TEST_F(ScriptPlayerTest, StateShowsTheToastOnScreen) {
    LoadScene(1);
    EXPECT_TRUE(ScriptStateDump::Capture()["toasts"]["message"].is_null()) << "no message at the start";
    // Fills all four cells of the level-1 board, so that the box button has no free slot to use.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        board->SetBaseItemGrid(board->GetItemDefinition(1), x, y);
        board->SetUnFreeIndexGrid(x, y);
    }
    // The tap itself succeeds even though no box can be placed, so the script returns 0. The
    // message must be up 0.3 s after the tap and gone after 2 s more.
    ASSERT_EQ(Play("wait 8.2s\ntap button touchbox   # on a full board\nwait 0.3s\n"), 0)
        << player->error().reason;
    const nlohmann::ordered_json state = ScriptStateDump::Capture();
    EXPECT_EQ(state["toasts"]["message"], ApplicationLanguage::Text_description_no_more_park)
        << "the no-free-slot message is on screen";
    EXPECT_TRUE(state["toasts"]["notice"].is_null()) << "and no notice";
    ASSERT_EQ(Play("wait 2s\n"), 0);
    EXPECT_TRUE(ScriptStateDump::Capture()["toasts"]["message"].is_null())
        << "the message is gone after its time";
}

// ---- errors ----------------------------------------------------------------------------------

struct FailingScript {
    // A label for the failure messages only; it plays no part in the run.
    const char* name;
    const char* text;
    int line;
    // Part of the expected reason, searched for inside the full text, so an entry may give just
    // the piece that matters.
    const char* reason;
};

// Builds a scene in which each named target has one thing wrong with it, so that a script aimed at
// it fails for that reason and no other.
class ScriptPlayerErrorTest : public ScriptPlayerTest {
protected:
    void SetUp() override {
        ScriptPlayerTest::SetUp();
        // Has to come before the scene is loaded, as the board is built from the level in use.
        UseLevels({{6, 2}}); // a 4 x 2 board of which (2, 1) and (3, 1) are not in use
        LoadScene(1);
        Engine::Canvas* canvas = MakeCanvas();
        MakeButton("hidden", canvas->transform(), {100, 100})->gameObject()->SetActive(false);
        MakeButton("covered", canvas->transform(), {360, 100});
        // Covers 210 to 510 across and 0 to 200 in height, so the whole of "covered", at 280 to
        // 440 by 60 to 140, lies beneath it. Being created later puts it on top.
        MakeButton("cover", canvas->transform(), {360, 100}, {300, 200}); // drawn over "covered"
        Engine::GameObject* car = Engine::GameObject::Create("Car");
        car->AddComponent<ScriptTarget>("car.hidden", Engine::Vector2{1, 1});
        car->SetActive(false);
        Engine::GameObject::Create("Van")
            ->AddComponent<ScriptTarget>("car.busy", Engine::Vector2{1, 1})
            ->interactable = false;
        Engine::GameObject* far = Engine::GameObject::Create("Far");
        // Far outside the camera's view, yet active and interactable, so its position is the only
        // thing that can be refused.
        far->transform().SetPosition({100.0f, 0.0f, 0.0f});
        far->AddComponent<ScriptTarget>("car.far", Engine::Vector2{1, 1});
        Step();
    }
};

// The entries rely on the board and the targets made in SetUp. The one that drags to (2, 1) shows
// that the end of a drag is checked as well as its start, and the one with a clock command shows
// that the clock can be moved in the background.
const FailingScript kFailingScripts[] = {
    {"unknown widget", "wait 1\ntap button nosuch", 2, "no widget or tap area called \"nosuch\""},
    {"cell off the board", "tap cell 4 0", 1,
     "cell (4, 0) is not on the board, which has 4 columns and 2 rows"},
    {"cell below the board", "tap cell 0 2", 1, "is not on the board"},
    {"cell not in use", "wait 2\n\ndrag cell 0 0 cell 2 1", 3, "cell (2, 1) is not in use at level 1"},
    {"hidden widget", "tap button hidden", 1, "widget \"hidden\" is not shown"},
    {"covered widget", "tap button covered", 1, "widget \"covered\" is covered by \"cover\""},
    {"hidden tap area", "tap button car.hidden", 1, "tap area \"car.hidden\" is not shown"},
    {"busy tap area", "tap button car.busy", 1, "tap area \"car.busy\" is not interactable now"},
    {"tap area off the screen", "tap button car.far", 1, "is off the screen"},
    {"world point off the screen", "tap world 0 50", 1, "is off the screen"},
    {"wait in the background", "pause\nwait 1", 2, "no frame runs in the background"},
    {"tap in the background", "pause\nclock +5\ntap cell 0 0", 3, "no frame runs in the background"},
    {"pause twice", "pause\npause", 2, "already in the background"},
    {"resume without pause", "resume", 1, "not in the background"},
};

// All entries run in the same scene without a reload, so each must leave the game fit for the
// next.
TEST_F(ScriptPlayerErrorTest, UnknownHiddenOrBusyTargetsStopTheScript) {
    for (const FailingScript& failing : kFailingScripts) {
        const int frames = Engine::Time::frameCount();
        // The extra commands go after the failing one, so they do not shift the line number
        // expected in the error. They would add 50 frames if the script carried on, which is what
        // the frame check below looks for.
        EXPECT_EQ(Play(std::string(failing.text) + "\nclock +1000\nwait 50"), ScriptPlayer::ExitScriptError)
            << failing.name << ": exit code 3";
        EXPECT_EQ(player->error().line, failing.line) << failing.name << ": the error names the line";
        EXPECT_NE(player->error().reason.find(failing.reason), std::string::npos)
            << failing.name << ": the reason says \"" << failing.reason
            << "\", not: " << player->error().reason;
        EXPECT_TRUE(player->finished()) << failing.name << ": the script ended";
        EXPECT_LT(Engine::Time::frameCount() - frames, 50)
            << failing.name << ": the lines after it did not run";
        if (loop->paused())
            loop->SetPaused(false);
    }
}

TEST_F(ScriptPlayerErrorTest, BoardThatTakesNoTouchStopsACellTap) {
    board->DisableTouch();
    EXPECT_EQ(Play("tap cell 0 0"), ScriptPlayer::ExitScriptError) << "exit code 3";
    EXPECT_NE(player->error().reason.find("the board takes no touch"), std::string::npos)
        << "the reason names the board, not: " << player->error().reason;
    // The same command is played again on the same scene, which shows that the refusal came from
    // the touch state alone and does not last.
    board->EnableTouch();
    EXPECT_EQ(Play("tap cell 0 0"), 0) << "with touch back the same tap plays";
}

} // namespace
