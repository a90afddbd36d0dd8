#include "app/Monkey.h"

#include <algorithm>

#include "app/Game.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "game/GameManager.h"
#include "game/MatchInvariants.h"
#include "game/Piece.h"

namespace app {
namespace {

using platform::Element;

// The monkey's own random stream, so its choices do not shift the game's dice.
class Choices {
  public:
    explicit Choices(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        // The state steps by an odd constant and wraps, so it takes every 64-bit value before
        // repeating; the lines below only mix a copy.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Zero for an empty range avoids dividing by zero, but is no valid index, so callers check for
    // empty lists first.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    // Draws 0 to 99, so chance(70) is true for 0 to 69.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

  private:
    std::uint64_t state_;
};

void controls(Element& e, std::vector<Element*>& buttons, std::vector<Element*>& sliders,
              std::vector<Element*>& fields) {
    // An inactive element hides its whole subtree, so controls on closed panels are not collected.
    if (!e.activeSelf()) return;
    if (e.button && e.button->enabled && e.button->interactable) buttons.push_back(&e);
    if (e.slider && e.slider->interactable) sliders.push_back(&e);
    if (e.input && e.input->interactable) fields.push_back(&e);
    for (auto& c : e.children())
        controls(*c, buttons, sliders, fields);
}

// The last actions, named for a fault report.
class Trace {
  public:
    void add(std::string what) {
        lines_.push_back(std::to_string(platform::Engine::current().time()) + "s " +
                         std::move(what));
        // Drops the oldest line, keeping the last twelve.
        if (lines_.size() > 12) lines_.erase(lines_.begin());
    }
    std::string text() const {
        std::string out;
        for (auto& l : lines_)
            out += "\n    " + l;
        return out;
    }

  private:
    std::vector<std::string> lines_;
};

std::string describe(const Element& e) {
    std::string path = e.name;
    // Stops short of the root, so a path begins with the root's child, as in "Canvas/Game".
    for (const Element* p = e.parent(); p != nullptr && p->parent() != nullptr; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

class Watcher : public match::MatchObserver {
  public:
    Watcher(match::GameManager& gm, MonkeyReport& report, Trace& trace)
        : gm_(gm), report_(report), trace_(trace) {}
    void rolled(bool rewarded, int, int) override {
        trace_.add("seat " + std::to_string(gm_.currentPlayerIndex) +
                   (rewarded ? " is given " : " rolls ") + std::to_string(gm_.rolledDice));
        ++report_.rolls;
        lastRoll = platform::Engine::current().time();
    }
    void handedOver() override {
        // One advance can bring many hand-overs before the loop looks at the report, so the list
        // is capped at 50.
        for (auto& f : match::checkMatchInvariants(gm_))
            if (report_.faults.size() < 50) report_.faults.push_back(f + trace_.text());
    }
    void ended(int) override { ++report_.matchesEnded; }
    double lastRoll = 0;

  private:
    match::GameManager& gm_;
    MonkeyReport& report_;
    Trace& trace_;
};

const char* const kNames[] = {
    "Ada",    "Zeynep",   "Ömer",
    "İlkay",  "Çağla",    "",
    "Player", "Oyuncu 2", "a very long name that is longer than any field should hold"};

}  // namespace

MonkeyReport runMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    platform::App::setInternetReachable(false);
    Game game(Game::Options{options.seed});
    auto& engine = game.engine();
    auto& gm = game.gameManager();
    Trace trace;
    Watcher watcher(gm, report, trace);
    gm.observer = &watcher;
    Choices choose(options.seed);
    const double end = engine.time() + options.virtualHours * 3600.0;
    // A match already running here is not counted in matchesStarted.
    bool wasRunning = gm.matchRunning();
    bool paused = false;
    watcher.lastRoll = engine.time();
    while (engine.time() < end && report.faults.empty()) {
        std::vector<Element*> buttons, sliders, fields;
        controls(engine.root(), buttons, sliders, fields);
        ++report.actions;
        const std::size_t pick = choose.below(100);
        const bool inMatch = gm.matchRunning() && !gm.GameEnd;
        if (!paused && inMatch && choose.chance(60)) {
            // Often just watch a running match, as a player waiting for the computer does.
        } else if (paused || pick < 2) {
            // A pause lasts one turn, as the next always resumes. In a match a new pause has a
            // chance of 40% times 2%, or 0.8%, a turn.
            paused = !paused;
            platform::App::setPaused(paused);
            trace.add(paused ? "pause" : "resume");
        } else if (pick < 5) {
            platform::App::pressBackKey();
            trace.add("back key");
        } else if (pick < 9 && !sliders.empty()) {
            // Without sliders, a pick of 7 falls through to the fields, and without those to the
            // buttons.
            Element& s = *sliders[choose.below(sliders.size())];
            s.slider->setValue(s.slider->value() < 0.5f ? 1.0f : 0.0f);
            trace.add("slide " + describe(s));
        } else if (pick < 12 && !fields.empty()) {
            Element& f = *fields[choose.below(fields.size())];
            f.input->setText(kNames[choose.below(std::size(kNames))]);
            // Hands over the text the field now holds, not the name chosen above.
            f.input->onEndEdit(f.input->text);
            trace.add("type into " + describe(f));
        } else if (!buttons.empty()) {
            // Favour the dice and the pieces so that matches get played to their end too.
            std::vector<Element*> play;
            for (Element* b : buttons)
                if (b == gm.Dice || board::pieceOf(b) != nullptr) play.push_back(b);
            Element* target = !play.empty() && choose.chance(95)
                                  ? play[choose.below(play.size())]
                                  : buttons[choose.below(buttons.size())];
            // Noted before the press, so that a fault found during it lists this action.
            trace.add("press " + describe(*target));
            platform::press(*target);
        }
        // Let time pass: a frame, or up to a few seconds.
        engine.advance(choose.chance(70) ? engine.frameDt() : engine.frameDt() * choose.below(300),
                       true);
        const bool running = gm.matchRunning() && !gm.GameEnd;
        // Restarts the stall clock, so time spent between matches does not count against the new
        // one.
        if (running && !wasRunning) {
            ++report.matchesStarted;
            watcher.lastRoll = engine.time();
        }
        wasRunning = running;
        if (running && engine.time() - watcher.lastRoll > options.stallSeconds)
            report.faults.push_back("a match made no roll for " +
                                    std::to_string(options.stallSeconds) + " virtual seconds");
    }
    if (paused) platform::App::setPaused(false);
    // The watcher is destroyed before the game, which would otherwise keep a dangling pointer
    // while it is torn down.
    gm.observer = nullptr;
    return report;
}

}  // namespace app
