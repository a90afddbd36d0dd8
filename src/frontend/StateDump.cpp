#include "frontend/StateDump.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/SafeFile.h"
#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "screens/MatchScene.h"

namespace platform::sdl {

namespace {

std::string pathOf(const Element& e) {
    std::string path = e.name;
    for (const Element* p = e.parent(); p != nullptr && p->parent() != nullptr; p = p->parent()) {
        if (p->name == "Canvas" && p->parent()->parent() == nullptr) break;
        path = p->name + "/" + path;
    }
    return path;
}

nlohmann::json place(const DumpView& v, Vec2 world) {
    const Vec2 s = v.box.toScreen(world);
    return {{"x", world.x},
            {"y", world.y},
            {"screenX", s.x * v.pointsPerPixel},
            {"screenY", s.y * v.pointsPerPixel}};
}

nlohmann::json matchState(const DumpView& v) {
    auto* gm = match::GameManager::instance;
    if (gm == nullptr) return nullptr;
    nlohmann::json m = {
        {"running", gm->matchRunning()},
        {"mode", gm->GameMode},
        {"userMode", gm->UserMode},
        {"playerCount", gm->PlayerCount},
        {"chosenColour", gm->PlayerchoosedColor},
        {"currentSeat", gm->currentPlayerIndex},
        {"currentColour", gm->colourOf(gm->currentPlayerIndex)},
        {"rolledDice", gm->rolledDice},
        {"isDiceRolled", gm->isDiceRolled},
        {"diceEnabled", gm->Dice != nullptr && gm->Dice->button && gm->Dice->button->enabled},
        {"GameEnd", gm->GameEnd},
        {"rolls", gm->stats.rolls},
        {"moves", gm->stats.moves},
        {"captures", gm->stats.captures},
        {"winner", gm->stats.winner},
        {"opponents", gm->easyOpponents     ? "easy"
                      : gm->expertOpponents ? "expert"
                                            : "standard"},
    };
    if (gm->Dice != nullptr) m["dice"] = place(v, gm->Dice->worldPosition());
    nlohmann::json seats = nlohmann::json::array();
    for (std::size_t s = 0; s < gm->players.size(); ++s) {
        const board::Player* seat = gm->players[s];
        if (seat == nullptr) continue;
        const int colour = gm->colourOf(static_cast<int>(s));
        nlohmann::json pieces = nlohmann::json::array();
        for (const board::Piece* p : seat->pieces) {
            const Element& e = p->element();
            nlohmann::json piece = {
                {"number", p->startingPositionIndex + 1},
                {"index", p->currentLocationIndex},
                {"moveable", e.button && e.button->enabled && e.activeInHierarchy()},
            };
            if (e.parent() != nullptr) piece["square"] = scene::squareId(*e.parent());
            piece.update(place(v, e.worldPosition()));
            pieces.push_back(std::move(piece));
        }
        seats.push_back({{"seat", s},
                         {"colour", colour},
                         {"colourName", scene::kColourNames[static_cast<std::size_t>(colour & 3)]},
                         {"active", seat->isActive},
                         {"ai", seat->isAI},
                         {"piecesInBase", seat->PiecesInBase},
                         {"piecesInLastPoint", seat->PiecesInLastPoint},
                         {"pieces", std::move(pieces)}});
    }
    m["seats"] = std::move(seats);
    return m;
}

}  // namespace

nlohmann::json describeState(Element& root, const DumpView& v) {
    nlohmann::json j;
    if (auto* engine = Engine::currentOrNull()) {
        j["time"] = engine->time();
        j["frame"] = engine->frame();
    }
    j["window"] = {{"width", v.box.outputWidth * v.pointsPerPixel},
                   {"height", v.box.outputHeight * v.pointsPerPixel},
                   {"pixelsPerUnit", v.box.scale * v.pointsPerPixel}};
    Element* canvas = root.find("Canvas");
    nlohmann::json panels = nlohmann::json::array();
    if (canvas != nullptr)
        for (const auto& c : canvas->children())
            if (c->activeSelf() && c->picture && c->picture->sprite == "panel_backdrop")
                panels.push_back(c->name);
    j["panels"] = std::move(panels);
    j["match"] = matchState(v);

    // The controls a press at their centre reaches now: covered ones are left out.
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json labels = nlohmann::json::array();
    forEachActive(root, transformOf(root), [&](const Element& e, const WorldTransform& t) {
        if (e.label && !e.label->text.empty() && e.label->color.a > 0.01f) {
            nlohmann::json l = {{"path", pathOf(e)}, {"text", e.label->text}};
            l.update(place(v, t.position));
            labels.push_back(std::move(l));
        }
        if (!(e.button || e.slider || e.input)) return;
        const Hit hit = hitTest(root, t.position);
        if (hit.element != &e) return;
        nlohmann::json b = {{"name", e.name},
                            {"path", pathOf(e)},
                            {"width", std::abs(e.size.x * t.scale.x)},
                            {"height", std::abs(e.size.y * t.scale.y)}};
        b["kind"] = hit.kind == ControlKind::Button   ? "button"
                    : hit.kind == ControlKind::Slider ? "slider"
                                                      : "input";
        b.update(place(v, t.position));
        buttons.push_back(std::move(b));
    });
    j["controls"] = std::move(buttons);
    j["labels"] = std::move(labels);
    return j;
}

bool writeJsonFile(const std::filesystem::path& file, const nlohmann::json& j, std::string* error) {
    // Texts from outside may hold bytes that are not UTF-8: they are written as U+FFFD rather
    // than stopping the game.
    const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::string why;
    const bool ok = writeFileSafely(file, text, why);
    if (error != nullptr) *error = why;
    return ok;
}

}  // namespace platform::sdl
