/*
 * Reads a plain text script into steps and plays them against the running scenes from a call made
 * once a frame. Parse turns each line into a step or an error, and the runner counts those errors
 * as failures from the start. Update first carries on a step that spans frames (expect, scroll or
 * wait), then runs the following steps until one has to span frames, a scene is loading or the
 * script ends. A failed step is logged and counted, and the script goes on with the next one.
 */
#include "engine/Automation.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Button.h"
#include "engine/SceneDirector.h"
#include "engine/ScrollView.h"
#include "foundation/Log.h"
#include "foundation/Timeline.h"

namespace pomerel {
namespace {

// Splits on whitespace and knows no quoting, so an argument cannot hold a space: "screenshot my
// shot.png" gives three words, which Parse turns down.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The number must fill the whole word: "12px" fails, and so does "3.5" when an int is wanted,
// because from_chars stops before the end.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The topmost active button of that name: the overlay first, then the newest children.
Node* FindTappable(Node& node, std::string_view name) {
    // An inactive or destroyed node hides its whole subtree. Children are searched before the node
    // itself, so of two nested nodes with the same name the inner one is found.
    if (!node.active || node.IsDestroyed()) return nullptr;
    const auto& children = node.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Node* found = FindTappable(**it, name)) return found;
    }
    return node.name == name && node.raycastTarget ? &node : nullptr;
}

}  // namespace

AutomationScript AutomationScript::Parse(std::string_view text) {
    AutomationScript script;
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // script text.
        ++number;
        const auto words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        // The kind is only a placeholder until a verb matches; a line that matches none is never
        // added to the steps.
        AutomationStep step{AutomationStep::Kind::Quit, {}, 0, 0, 0, number};
        const std::string& verb = words[0];
        bool ok = true;
        if (verb == "tap" && words.size() == 2) {
            step.kind = AutomationStep::Kind::Tap, step.argument = words[1];
        } else if (verb == "tapcell" && words.size() == 3) {
            step.kind = AutomationStep::Kind::TapCell;
            ok = ParseNumber(words[1], step.x) && ParseNumber(words[2], step.y);
        } else if (verb == "key" && words.size() == 2) {
            step.kind = AutomationStep::Kind::Key, step.argument = words[1];
            ok = KeyFromName(words[1]) != Key::None;
        } else if (verb == "tabto" && words.size() == 2) {
            step.kind = AutomationStep::Kind::TabTo, step.argument = words[1];
        } else if (verb == "back" && words.size() == 1) {
            step.kind = AutomationStep::Kind::Back;
        } else if (verb == "wait" && words.size() == 2) {
            step.kind = AutomationStep::Kind::Wait;
            ok = ParseNumber(words[1], step.seconds) && step.seconds >= 0;
        } else if (verb == "expect" && (words.size() == 2 || words.size() == 3)) {
            // Without a third word the time limit is 5 seconds; "expect Shop 2" lowers it to 2.
            step.kind = AutomationStep::Kind::Expect, step.argument = words[1], step.seconds = 5;
            if (words.size() == 3) ok = ParseNumber(words[2], step.seconds) && step.seconds >= 0;
        } else if (verb == "scroll" && words.size() == 4) {
            step.kind = AutomationStep::Kind::Scroll, step.argument = words[1];
            ok = ParseNumber(words[2], step.to) && step.to >= 0 && step.to <= 1 && ParseNumber(words[3], step.seconds) &&
                 step.seconds >= 0;
        } else if (verb == "screenshot" && words.size() == 2) {
            step.kind = AutomationStep::Kind::Screenshot, step.argument = words[1];
        } else if (verb == "quit" && words.size() == 1) {
            step.kind = AutomationStep::Kind::Quit;
        } else if (const ExtraStep* extra = FindStep(verb);
                   extra != nullptr && words.size() == (extra->takesArgument ? 2u : 1u)) {
            step.kind = AutomationStep::Kind::Extra, step.verb = verb;
            if (extra->takesArgument) step.argument = words[1];
        } else {
            ok = false;
        }
        // An unreadable line does not end the reading: the steps around it are kept and still run,
        // while the error is collected beside them.
        if (ok) {
            script.steps.push_back(step);
        } else {
            script.errors.push_back(Log::Text("automation line ", number, ": cannot read \"", line, "\""));
        }
    }
    return script;
}

namespace {
// Built on first use, so a step can be registered from any static initialiser. Map entries do not
// move, so a pointer from FindStep stays good when more verbs are added.
std::map<std::string, AutomationScript::ExtraStep, std::less<>>& ExtraSteps() {
    static std::map<std::string, AutomationScript::ExtraStep, std::less<>> steps;
    return steps;
}
}  // namespace

void AutomationScript::RegisterStep(std::string verb, ExtraStep step) { ExtraSteps()[std::move(verb)] = std::move(step); }

const AutomationScript::ExtraStep* AutomationScript::FindStep(std::string_view verb) {
    const auto it = ExtraSteps().find(verb);
    return it == ExtraSteps().end() ? nullptr : &it->second;
}

// A script that cannot be opened comes back with no steps and one error, so a runner given it
// finishes at once with one failure.
AutomationScript AutomationScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        AutomationScript script;
        script.errors.push_back(Log::Text("automation: cannot open ", path));
        return script;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

std::function<bool(int, int)>& AutomationRunner::CellTapper() {
    static std::function<bool(int, int)> tapper;
    return tapper;
}

std::function<std::string()>& AutomationRunner::TopName() {
    static std::function<std::string()> top;
    return top;
}

namespace {
// While no TopName function is set, nothing counts as on top. The empty name given during a scene
// change matches no expect step either, as a parsed argument has at least one character.
bool OnTop(const std::string& name) {
    auto& top = AutomationRunner::TopName();
    return top && top() == name;
}
}  // namespace

AutomationRunner::AutomationRunner(AutomationScript script, SceneDirector& director, Hooks hooks)
    : script_(std::move(script)), director_(&director), hooks_(std::move(hooks)) {
    for (const auto& error : script_.errors) {
        Log::Error(error);
        ++failures_;
    }
}

bool AutomationRunner::Update(double frameSeconds) {
    if (expecting_) {
        // Checked every frame, scene changes included; it passes at the first frame it holds.
        const AutomationStep& step = script_.steps[next_];
        // The name is tested before the time, so a screen that appears in the very frame the limit
        // runs out still passes. Even "expect NAME 0" gets a second look on the next frame.
        waitLeft_ -= frameSeconds;
        if (OnTop(step.argument)) {
            expecting_ = false, ++next_;
        } else if (waitLeft_ < -1e-9) {
            const auto& top = TopName();
            Fail(step, Log::Text("expect ", step.argument, ": not on top after ", step.seconds, " s (on top: ",
                                 top ? top() : std::string("nothing"), ")"));
            ++failures_;
            expecting_ = false, ++next_;
        } else {
            return true;
        }
    }
    // At most one of expecting_, scrolling_ and waiting_ is set at a time, and next_ stays on that
    // step until it ends. Once it has ended, the loop below goes on within the same frame.
    if (scrolling_) {
        if (StepScroll(frameSeconds)) return true;
        ++next_;
    }
    if (waiting_) {
        waitLeft_ -= frameSeconds;
        // The small margin absorbs rounding: taking 0.1 from 1.0 ten times leaves a tiny remainder
        // above zero, which would otherwise cost one more frame.
        if (waitLeft_ > 1e-9) return true;
        waiting_ = false;
        ++next_;
    }
    // Every step but a wait runs at once; a wait ends this frame's work.  While a scene is still
    // loading, steps hold (as a player's finger would wait for the screen to appear).
    while (!Finished()) {
        // Asked again before each step, because the step just run may have started a scene change.
        // A wait, scroll or expect already in progress is handled above and does not pause for
        // loading.
        if (director_->IsLoading() || director_->CurrentScene() == nullptr) return true;
        const AutomationStep& step = script_.steps[next_];
        if (step.kind == AutomationStep::Kind::Wait) {
            if (step.seconds <= 0) {
                ++next_;
                continue;
            }
            waiting_ = true, waitLeft_ = step.seconds;
            return true;
        }
        // An expect whose name is already on top falls through to Run, which passes it without
        // using up a frame.
        if (step.kind == AutomationStep::Kind::Expect && !OnTop(step.argument)) {
            expecting_ = true, waitLeft_ = step.seconds;
            return true;
        }
        if (step.kind == AutomationStep::Kind::Scroll) {
            if (StartScroll(step)) return true;
            ++failures_, ++next_;
            continue;
        }
        const bool quit = step.kind == AutomationStep::Kind::Quit;
        if (!Run(step)) ++failures_;
        ++next_;
        // Quit ends the run even with steps left behind it, so Finished() can still be false when
        // this returns false.
        if (quit) return false;
    }
    return false;
}

// A scroll moves the view a frame at a time, evenly over its seconds, as a steady finger would:
// the list sees every position in between (and recycles its cells for each), not a jump.
bool AutomationRunner::StartScroll(const AutomationStep& step) {
    director_->Layout();
    auto* view = dynamic_cast<ScrollView*>(FindTappable(director_->Canvas(), step.argument));
    if (view == nullptr) {
        Fail(step, Log::Text("scroll ", step.argument, ": no such scroll view on screen"));
        return false;
    }
    // The view's own movement is ended before the start position is read, so that it does not mix
    // with the positions set frame by frame.
    view->StopMovement();
    scrollView_ = view;
    scrollFrom_ = view->VerticalNormalized();
    scrollDone_ = 0;
    scrolling_ = true;
    return true;
}

// Moves the view on by one frame; false once the scroll has ended (or its view has gone).
bool AutomationRunner::StepScroll(double frameSeconds) {
    const AutomationStep& step = script_.steps[next_];
    ScrollView* view = scrollView_.Get();
    if (view == nullptr) {
        Fail(step, Log::Text("scroll ", step.argument, ": the view went away while scrolling"));
        // Counted here because Update takes false simply as the end of the scroll; a scroll that
        // fails to start is counted by Update instead.
        ++failures_;
        scrolling_ = false;
        return false;
    }
    scrollDone_ += frameSeconds;
    // The share of the time that has passed, capped at 1 so a long frame cannot overshoot. From 1
    // to 0 over 2 seconds, 0.5 seconds in gives t = 0.25 and position 0.75. Zero seconds jumps
    // straight to the target.
    const double t = step.seconds <= 0 ? 1.0 : std::min(1.0, scrollDone_ / step.seconds);
    view->SetVerticalNormalized(scrollFrom_ + (step.to - scrollFrom_) * static_cast<float>(t));
    if (t < 1.0) return true;
    scrolling_ = false;
    return false;
}

void AutomationRunner::Fail(const AutomationStep& step, std::string_view why) {
    Log::Error(Log::Text("automation line ", step.line, ": ", why));
}

// Carries out a step that is over within one call. False means that it failed and has been logged;
// the caller does the counting and moves on either way.
bool AutomationRunner::Run(const AutomationStep& step) {
    switch (step.kind) {
        case AutomationStep::Kind::Tap: {
            // Several steps can run in one frame, so the layout is brought up to date before the
            // button's centre is used.
            director_->Layout();
            Node* target = FindTappable(director_->Canvas(), step.argument);
            if (target == nullptr) {
                Fail(step, Log::Text("tap ", step.argument, ": no such button on screen"));
                return false;
            }
            // As a finger would: whatever lies on top at the button's centre gets the tap.
            Node* top = director_->Canvas().HitTest(target->WorldCenter());
            Node* taker = director_->Input().Tap(target->WorldCenter(), Timeline::Main().Now());
            // The tap has been delivered by now: when something covers the button, the step fails,
            // yet the covering node has still received the tap.
            if (taker != target) {
                Fail(step, Log::Text("tap ", step.argument, ": covered by ", top ? top->name : "nothing"));
                return false;
            }
            return true;
        }
        case AutomationStep::Kind::TapCell: {
            // An empty function means that no board has set itself up for taps, which fails the
            // step rather than calling it.
            auto& tapper = CellTapper();
            if (!tapper) {
                Fail(step, Log::Text("tapcell ", step.x, " ", step.y, ": no board on screen"));
                return false;
            }
            if (!tapper(step.x, step.y)) {
                Fail(step, Log::Text("tapcell ", step.x, " ", step.y, ": not a cell of this board"));
                return false;
            }
            return true;
        }
        case AutomationStep::Kind::Back:
            director_->Input().KeyDown(Key::Back);
            return true;
        case AutomationStep::Kind::Key:
            // As the keyboard would: the same router, so a text field with the focus takes it first.
            director_->Input().KeyDown(KeyFromName(step.argument));
            return true;
        case AutomationStep::Kind::TabTo: {
            // Tab, as a player would, until the ring stands on the named button.
            director_->Layout();
            // Tab is pressed before the focus is looked at, so a button that already has it must
            // be reached again by going round. The limit of 64 presses ends the search when the
            // name is not in the ring.
            for (int press = 0; press < 64; ++press) {
                director_->Input().KeyDown(Key::Tab);
                const Button* focused = director_->Keyboard().Focused();
                if (focused != nullptr && focused->name == step.argument) return true;
            }
            Fail(step, Log::Text("tabto ", step.argument, ": Tab never reaches it"));
            return false;
        }
        case AutomationStep::Kind::Screenshot:
            if (!hooks_.screenshot || !hooks_.screenshot(step.argument)) {
                Fail(step, Log::Text("screenshot ", step.argument, ": could not be saved"));
                return false;
            }
            return true;
        case AutomationStep::Kind::Quit:
            if (hooks_.quit) hooks_.quit();
            return true;
        case AutomationStep::Kind::Extra: {
            // Looked up by verb again at run time, as the step stores only the name. The reason in
            // the log is whatever run wrote into why.
            const AutomationScript::ExtraStep* extra = AutomationScript::FindStep(step.verb);
            std::string why;
            if (extra == nullptr || !extra->run(step.argument, why)) {
                Fail(step, Log::Text(step.verb, " ", step.argument, ": ", why));
                return false;
            }
            return true;
        }
        // Update handles wait and scroll itself and sends an expect here only once its name is on
        // top, so there is nothing left to do.
        case AutomationStep::Kind::Wait:
        case AutomationStep::Kind::Expect:
        case AutomationStep::Kind::Scroll:
            return true;
    }
    return true;
}

}  // namespace pomerel
