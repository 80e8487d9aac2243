/*
 * Runs the game without a display, from start-up to the closing of its window, and gathers figures
 * and output files on the way. RunGame sets up platform, window and scene, turns the input bytes
 * into key holds, and hands over to Loop. Each pass of Loop pumps window messages, then updates
 * and draws one frame and writes the outputs asked for. The window's messages and the game's quit
 * flag both end the run through Close, which writes the save once.
 */
#include "HeadlessGame.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>

#include "EnemyScene.h"
#include "FrameOutput.h"
#include "ScriptRun.h"
#include "StressScene.h"
#include "engine/app/FPSControlHigh.h"
#include "engine/app/GameInit.h"
#include "engine/core/GameState.h"
#include "engine/files/SaveFile.h"
#include "engine/image/WritePngScreenshot.h"
#include "play/PlayHash.h"
#include "platform/audio/AudioOutput.h"
#include "platform/headless/HeadlessPlatform.h"

namespace headless {

namespace {

constexpr int kClientScale = 4;
constexpr std::uint32_t kManyTasks = 800;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An empty path means the output isn't wanted: null comes back and ok is untouched. A failed open
// also gives null but clears ok. It never sets ok to true, so several opens can share one flag.
File OpenOutput(const std::string& path, bool& ok) {
    if (path.empty()) {
        return nullptr;
    }
    File file(std::fopen(path.c_str(), "w"));
    if (!file) {
        std::fprintf(stderr, "headless-run: cannot write %s\n", path.c_str());
        ok = false;
    }
    return file;
}

// The input of the run as keys of the script: each set bit of an input byte
// holds the key the configuration gives that input, in runs of frames.
void ScheduleInput(HeadlessScript& script, const Config& config, const RunOptions& options,
                   const std::vector<std::uint8_t>& bytes) {
    const auto hold = [&](std::uint32_t key, std::uint64_t frame, std::uint64_t frames) {
        // A configured key outside the virtual key range is skipped, so that input just does
        // nothing.
        if (key < VirtualKey::kCount) {
            script.HoldKey(key, frame, frames);
        }
    };
    for (int i = 0; i < InputCounter::Count; ++i) {
        const std::uint8_t bit = kCounterBits[i];
        std::uint64_t runStart = 0;
        bool inRun = false;
        // The loop goes one step past the last byte, where set is false, so a run that lasts to
        // the end is still closed. For a bit set in bytes 0, 1 and 3 of four, it holds frames 0 to
        // 1, then at f = 4 a single frame from 3.
        for (std::uint64_t f = 0; f <= bytes.size(); ++f) {
            const bool set = f < bytes.size() && (bytes[f] & bit) != 0;
            if (set && !inRun) {
                runStart = f;
            } else if (!set && inRun) {
                hold(config.keys[i], runStart, f - runStart);
            }
            inRun = set;
        }
    }
    // The weapon scene fires all the way.
    if (options.weapon) {
        hold(config.keys[InputCounter::Button1], 0, options.frames);
    }
    for (const KeyHold& key : options.keys) {
        // A negative gameInput marks a hold given as a raw virtual key; otherwise it indexes the
        // configured keys.
        if (key.gameInput >= 0) {
            hold(config.keys[key.gameInput], key.frame, key.frames);
        } else if (key.virtualKey < VirtualKey::kCount) {
            script.PressKey(key.virtualKey, key.frame, key.frames);
        }
    }
}

class Loop {
public:
    // The platform, game and options are kept by reference and must outlive the loop.
    Loop(HeadlessPlatform& platform, GameState& game, const RunOptions& options)
        : platform_(platform), window_(platform.Window()), game_(game), options_(options),
          pacing_(platform.Clock(), 0.75) {}

    RunResult Run() {
        bool ok = true;
        File hashes = OpenOutput(options_.hashPath, ok);
        File taskLog = OpenOutput(options_.taskLogPath, ok);
        pacing_.SetFPS(60);
        for (std::uint64_t frame = 0; frame < options_.frames && !windowClosed_; ++frame) {
            if (!Pump()) {
                break;
            }
            // Close sets windowClosed_, so the continue ends the loop at its condition. This pass
            // isn't counted in result_.frames.
            if (game_.quit != 0) {
                result_.closed = true;
                Close();
                continue;
            }
            if (options_.pace) {
                // The target rate is chosen again before each frame: 800 tasks still run at 60,
                // 801 at 45.
                pacing_.SetFPS(game_.tasks.TotalCount() > kManyTasks ? 45 : 60);
            }
            // The script is started once, ahead of the update of the first frame that finds the
            // boot at the title. If it can't run, the loop ends and the outputs count as not
            // written.
            if (!scriptStarted_ && !options_.script.empty() && BootReachedTitle(game_)) {
                scriptStarted_ = true;
                if (!RunScriptInPlaceOfTitle(game_, options_.script)) {
                    ok = false;
                    break;
                }
            }
            // Only update and draw are timed; hashing, logging and PNG writing come after the
            // clock is read again.
            const auto start = std::chrono::steady_clock::now();
            game_.UpdateFrame();
            game_.DrawFrame(backBuffer_);
            result_.updateDrawSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++result_.frames;
            if (hashes) {
                std::fprintf(hashes.get(), "%" PRIu64 " %016" PRIx64 " %016" PRIx64 "\n", frame,
                             HashBackBuffer(backBuffer_), HashPlayState(game_.play, game_.tasks));
            }
            if (taskLog) {
                std::fprintf(taskLog.get(), "%" PRIu64 " %s\n", frame, DescribeTasks(game_.tasks).c_str());
            }
            if (!options_.framePngDir.empty()) {
                char name[32];
                // The longest name fits: 6 characters, up to 20 digits, 4 for the extension and
                // the terminator make 31 of 32.
                std::snprintf(name, sizeof name, "/frame%05" PRIu64 ".png", frame);
                // The write stands left of && so that later pictures are still written after an
                // earlier failure.
                ok = WritePngScreenshot(options_.framePngDir + name, &backBuffer_) && ok;
            }
        }
        // After the last frame the window closes as the game's would.
        Close();
        if (!options_.pngPath.empty()) {
            ok = WritePngScreenshot(options_.pngPath, &backBuffer_) && ok;
        }
        ok = ok && saveWritten_;
        result_.outputsWritten = ok;
        return result_;
    }

private:
    // The message pump of one pass; false when the loop is to end.
    bool Pump() {
        // The Paint message that follows presents the back buffer as the previous frame left it,
        // since this pass draws only after the pump returns.
        window_.Invalidate();
        for (;;) {
            WindowMessage m;
            // Messages are drained before the window's state is looked at. After a Close or Escape
            // the pump keeps going: Destroy posts the quit, and Quit returns false, so no further
            // frame runs.
            if (window_.PeekMessage(m)) {
                switch (m.type) {
                    case WindowMessageType::Quit:
                        return false;
                    case WindowMessageType::Paint:
                        window_.Present(backBuffer_.Pixels(), backBuffer_.Width(), backBuffer_.Height());
                        break;
                    case WindowMessageType::Close:
                        result_.closed = true;
                        Close();
                        break;
                    case WindowMessageType::KeyDown:
                        if (m.virtualKey == VirtualKey::Escape) {
                            result_.closed = true;
                            Close();
                        }
                        break;
                    case WindowMessageType::Destroy:
                        window_.PostQuit();
                        break;
                    default:
                        break;
                }
            } else if (!window_.Exists()) {
                return false;
            } else if (!window_.IsActive()) {
                // While the window is inactive the pump sleeps and looks again, so no frame is run
                // or counted.
                platform_.Clock().Sleep(100);
            } else {
                if (options_.pace) {
                    pacing_.Wait();
                }
                return true;
            }
        }
    }

    // What closing the window does: "save" is written, the window goes.
    void Close() {
        // Several paths lead here, and Run calls it once more at its end. The flag is set before
        // any work, so the save is written and the window destroyed a single time.
        if (windowClosed_) {
            return;
        }
        windowClosed_ = true;
        if (!options_.savePath.empty()) {
            // The save comes before Destroy because SaveFile::Write is given the window too.
            saveWritten_ = SaveFile::Write(&game_, &window_, options_.savePath);
            if (!saveWritten_) {
                std::fprintf(stderr, "headless-run: cannot write %s\n", options_.savePath.c_str());
            }
        }
        window_.Destroy();
    }

    HeadlessPlatform& platform_;
    PlatformWindow& window_;
    GameState& game_;
    const RunOptions& options_;
    FPSControlHigh pacing_;
    DIBSection backBuffer_;
    RunResult result_;
    bool windowClosed_ = false;
    // Starts true so that a run without a save path doesn't count as a failed write.
    bool saveWritten_ = true;
    bool scriptStarted_ = false;
};

}  // namespace

RunResult RunGame(const RunOptions& options, const std::vector<std::uint8_t>& inputBytes) {
    // Both must outlive the game state, which is destroyed at exit: they are
    // made first, so their own teardown runs after it.
    static HeadlessPlatform platform;
    AudioOutput::Start(AudioBackendKind::Headless);

    PlatformWindow& window = platform.Window();
    window.Create();
    window.SetClientSize(GameState::kScreenWidth * kClientScale, GameState::kScreenHeight * kClientScale);
    window.CentreOnPrimaryDisplay();

    GameState& game = GameState::Instance();
    // A copy, because the scoring scene may fill or lengthen the input. ScheduleInput must
    // therefore come after the scene is built.
    std::vector<std::uint8_t> input = inputBytes;
    if (options.stressSprites > 0) {
        BuildStressScene(game.tasks, options.stressSprites);
    } else if (options.scene == "enemies") {
        BuildEnemyScene(game);
    } else if (options.scene == "bullets") {
        BuildBulletScene(game);
    } else if (options.scene == "ship") {
        const bool built = options.weapon ? BuildWeaponScene(game, options.mode, *options.weapon)
                                          : BuildShipScene(game, options.mode);
        if (!built) {
            std::fprintf(stderr, "headless-run: no room for the ship of mode %d\n", static_cast<int>(options.mode));
            RunResult refused;
            // The caller learns of the refusal through this flag; the window has not been shown
            // and no frame has run.
            refused.outputsWritten = false;
            return refused;
        }
    } else if (options.scene == "scoring") {
        BuildScoringScene(game, input);
    } else {
        game.tasks.CreateFront<GameInit>(GameInit::kLayer);
    }
    window.SetCaption("Corvane v1.0");
    InitDirectSound(game.soundDevice);
    SaveFile::Read(&game, &window);
    // The keys come from game.config, so they are looked up only after SaveFile::Read has been
    // given the game.
    ScheduleInput(platform.Script(), game.config, options, input);
    window.Show();

    Loop loop(platform, game, options);
    RunResult result = loop.Run();
    result.peakTasks = game.tasks.PeakCount();
    // Without a pool the two unit figures keep their defaults.
    if (const MemoryPool* pool = MemoryPool::Instance()) {
        result.peakPoolUnits = pool->PeakUsedUnits();
        result.poolUnits = pool->UnitCount();
    }
    return result;
}

}  // namespace headless
