#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace pomerel {

class SceneDirector;
class ScrollView;

// One step of an automation script.
struct AutomationStep {
    enum class Kind { Tap, TapCell, Back, Key, TabTo, Wait, Scroll, Screenshot, Quit, Expect, Extra };
    Kind kind;
    std::string argument;  // button name, key name, screenshot path, or an extra step's argument
    int x = 0, y = 0;      // tapcell
    double seconds = 0;    // wait, expect, scroll
    int line = 0;
    std::string verb{};  // an extra step's name
    float to = 0;        // scroll: the vertical position to reach (1 the top, 0 the bottom)
};

// Reads a script: one step a line (tap NAME, tapcell X Y, back, key NAME, tabto BUTTON, wait SECONDS, expect NAME [SECONDS],
// scroll VIEW POSITION SECONDS, screenshot PATH.png, quit, and the steps the services register: purchase, video, leaderboard, ...);
// blank lines and lines starting with # are skipped.  A line that cannot be read is an error
// naming its number.
struct AutomationScript {
    std::vector<AutomationStep> steps;
    std::vector<std::string> errors;
    static AutomationScript Parse(std::string_view text);
    static AutomationScript Load(const std::string& path);

    // Steps the services add for developers ("video", "interstitial Game"): the verb, whether it
    // takes one argument, and what it does (false, with a reason, fails the step).  Register them
    // before the script is read.
    struct ExtraStep {
        bool takesArgument = false;
        std::function<bool(const std::string& argument, std::string& why)> run;
    };
    static void RegisterStep(std::string verb, ExtraStep step);
    static const ExtraStep* FindStep(std::string_view verb);
};

// Plays a script against the scenes on screen, a step at a time, between frames: taps go through
// the real input path at the button's centre (so a popup in front takes the tap, as a finger's
// would), waits let the given time pass frame by frame.  Failed steps are logged and counted.
class AutomationRunner {
public:
    struct Hooks {
        std::function<bool(const std::string& path)> screenshot;  // saves the last frame drawn
        std::function<void()> quit;
    };

    AutomationRunner(AutomationScript script, SceneDirector& director, Hooks hooks);

    // Runs the steps that are due after a frame of `frameSeconds`; returns false once finished.
    bool Update(double frameSeconds);
    bool Finished() const { return next_ >= script_.steps.size(); }
    int Failures() const { return failures_; }
    // The index of the step that runs next (the number of steps done).
    size_t NextStep() const { return next_; }
    // Seconds left of the wait in progress, 0 when a step is due (the app may sleep that long).
    double WaitLeft() const { return waiting_ ? waitLeft_ : 0; }

    // Set by the board view while a board is on screen: taps cell (x, y), returns whether it could.
    static std::function<bool(int x, int y)>& CellTapper();
    // Set by the screens: the name of what is on top (the newest popup's class, or the scene when
    // nothing covers it), empty while a scene is changing.  `expect` waits for it.
    static std::function<std::string()>& TopName();

private:
    bool Run(const AutomationStep& step);
    bool StartScroll(const AutomationStep& step);
    bool StepScroll(double frameSeconds);
    void Fail(const AutomationStep& step, std::string_view why);

    AutomationScript script_;
    SceneDirector* director_;
    Hooks hooks_;
    size_t next_ = 0;
    double waitLeft_ = 0;
    bool waiting_ = false;
    bool expecting_ = false;
    // The scroll in progress: the view, where it started, how far through its time it is.
    bool scrolling_ = false;
    WeakNode<ScrollView> scrollView_;
    float scrollFrom_ = 0;
    double scrollDone_ = 0;
    int failures_ = 0;
};

}  // namespace pomerel
