#include "screens/MatchScene.h"

#include "game/GameManager.h"
#include "game/Piece.h"
#include "game/Player.h"
#include "screens/BoardGeometry.h"

namespace scene {

using platform::Color;
using platform::Element;
using platform::Vec2;

namespace {

constexpr float kCell = BoardGeometry::kCellSize;
constexpr Vec2 kCorner[4] = {{-330, -640}, {-330, 640}, {330, 640}, {330, -640}};

Element& square(Element& parent, const std::string& name, Vec2 at, match::GameManager& gm) {
    Element& sq = parent.addChild(name);
    sq.localPosition = at;
    sq.size = {kCell, kCell};
    sq.addButton().enabled = false;
    sq.button->onClick.add([&gm, &sq] { gm.TileButtonOnClickAction(sq); });
    return sq;
}

Element& label(Element& parent, const std::string& name, Vec2 at, float fontSize,
               const std::string& text = {}) {
    Element& e = parent.addChild(name);
    e.localPosition = at;
    e.addLabel(text).fontSize = fontSize;
    e.size = {300, fontSize * 1.4f};
    return e;
}

Element& avatarBlock(Element& parent, int colour, match::GameManager& gm) {
    Element& block = parent.addChild(std::string("AvatarBlock_") +
                                     kColourNames[static_cast<std::size_t>(colour)]);
    block.size = {380, 170};
    // The block pulses as one while its seat is on turn: its pictures take the block's tint.
    block.addPicture("tint_group");
    Element& pic = block.addChild("Avatar");
    pic.addPicture("avatar_0");
    pic.size = {140, 140};
    pic.localPosition = {-100, 0};
    pic.setActive(false);
    Element& avatarButton = block.addChild("AvatarButton");
    avatarButton.localPosition = {-100, 0};
    avatarButton.size = {140, 140};
    avatarButton.addButton().enabled = false;
    Element& undo = block.addChild("UndoButton");
    undo.addPicture("undo");
    undo.localPosition = {60, 35};
    undo.size = {80, 80};
    undo.addButton().enabled = false;
    undo.button->onClick.add([&gm, colour] { gm.isPlayerCanUndo(colour); });
    undo.setActive(false);
    Element& coin = block.addChild("Coins");
    coin.addPicture("coin");
    coin.localPosition = {80, -45};
    coin.size = {170, 56};
    label(coin, "CoinText", {10, 0}, 34);
    // The seconds left to undo, beside the undo button (its badge sits on the button's corner).
    Element& countdown = label(block, "UndoCountdown", {158, 22}, 44, "2");
    countdown.size = {56, 60};
    countdown.setActive(false);
    Element& badge = block.addChild("UndoBadge");
    badge.addPicture("undo_badge");
    badge.localPosition = {100, 70};
    badge.size = {44, 44};
    label(badge, "UndoCount", {0, 0}, 28, "2");
    badge.setActive(false);
    return block;
}

}  // namespace

std::string squareId(const Element& square) {
    return square.name;
}

MatchScene buildMatchScene(Element& canvas, match::GameManager& gm) {
    MatchScene ms;
    ms.canvas = &canvas;
    Element& area = canvas.addChild("BoardArea");
    ms.boardArea = &area;

    Element& boardPicture = area.addChild("Board");
    boardPicture.addPicture("board");
    boardPicture.size = {BoardGeometry::kBoardSize, BoardGeometry::kBoardSize};
    gm.Board = &boardPicture;

    for (int c = 0; c < 4; ++c) {
        Element& base = area.addChild(std::string("BaseHighlight_") +
                                      kColourNames[static_cast<std::size_t>(c)]);
        base.addPicture("base_highlight");
        base.size = {kCell * 6, kCell * 6};
        gm.pieceDropBase[static_cast<std::size_t>(c)] = &base;
        gm.pieceDropBaseLocations[static_cast<std::size_t>(c)] = BoardGeometry::baseCenter(c);
        base.localPosition = BoardGeometry::baseCenter(c);
    }

    // Under the pieces: the hint's glow on the square of the piece the expert would move.
    Element& glow = area.addChild("HintGlow");
    glow.addPicture("hint_glow");
    glow.size = {kCell * 1.5f, kCell * 1.5f};
    glow.setActive(false);

    Element& squares = area.addChild("Squares");
    for (int i = 0; i < BoardGeometry::kLoopSquares; ++i)
        ms.loop.push_back(&square(squares, "L" + std::to_string(i),
                                  BoardGeometry::cellCenter(BoardGeometry::loopCell(i)), gm));
    for (int s = 0; s < 4; ++s) {
        auto& path = ms.paths[static_cast<std::size_t>(s)];
        path.resize(BoardGeometry::kPathLength);
        const std::string seat = std::to_string(s);
        for (int k = 0; k < 4; ++k)
            path[static_cast<std::size_t>(k)] =
                &square(squares, "B" + seat + "." + std::to_string(k),
                        BoardGeometry::baseSlotPosition(s, k), gm);
        for (int i = 4; i <= 54; ++i)
            path[static_cast<std::size_t>(i)] =
                ms.loop[static_cast<std::size_t>(BoardGeometry::loopSquareOf(s, i))];
        for (int j = 0; j < 5; ++j)
            path[static_cast<std::size_t>(55 + j)] =
                &square(squares, "H" + seat + "." + std::to_string(j),
                        BoardGeometry::cellCenter(BoardGeometry::homeCell(s, j)), gm);
        path[60] = &square(squares, "F" + seat, BoardGeometry::finishPosition(s), gm);
        path[61] = ms.loop[static_cast<std::size_t>(BoardGeometry::loopSquareOf(s, 61))];
    }
    gm.redPiecesPath = ms.paths[0];
    gm.greenPiecesPath = ms.paths[1];
    gm.yellowPiecesPath = ms.paths[2];
    gm.bluePiecesPath = ms.paths[3];

    Element& skull = area.addChild("CaptureMarker");
    skull.addPicture("skull");
    skull.size = {70, 70};
    skull.localPosition = {-7999, -7999};
    gm.skull = &skull;

    Element& arrow = area.addChild("TurnArrow");
    arrow.addPicture("arrow");
    arrow.size = {90, 90};
    arrow.addSkeleton();
    arrow.setActive(false);
    gm.ArrowNew = &arrow;

    // Templates live in an inactive branch; copies are made into the board.
    Element& templates = canvas.addChild("Templates");
    templates.setActive(false);
    ms.templates = &templates;

    Element& badge = templates.addChild("StackBadge");
    badge.addPicture("badge_red");
    badge.size = {42, 42};
    label(badge, "Count", {0, 0}, 28, "0").label->bold = true;

    Element& pieceTemplate = templates.addChild("Piece");
    pieceTemplate.size = {64, 64};  // as large as a square (66.7) allows; the pawn fills it
    pieceTemplate.addPicture("piece_base_red");
    pieceTemplate.addButton().enabled = false;
    auto& piece = pieceTemplate.addBehaviour<board::Piece>();
    piece.stackPiece = &badge;
    piece.skull = &skull;
    for (std::size_t c = 0; c < 4; ++c) {
        piece.newPieces[c] = std::string("piece_") + kColourNames[c];
        piece.miniPieces[c] = std::string("piece_mini_") + kColourNames[c];
        piece.stackPieceSprites[c] = std::string("badge_") + kColourNames[c];
    }

    Element& playerTemplate = templates.addChild("Player");
    auto& seat = playerTemplate.addBehaviour<board::Player>();
    seat.piece = &pieceTemplate;
    seat.Board = &boardPicture;
    for (std::size_t c = 0; c < 4; ++c)
        seat.pieceSpriteList[c] = std::string("piece_base_") + kColourNames[c];
    gm.player = &playerTemplate;

    // Avatar blocks, dice anchors and labels around the board.
    for (int c = 0; c < 4; ++c)
        gm.PlayerAvatars[static_cast<std::size_t>(c)] = &avatarBlock(canvas, c, gm);
    for (int i = 0; i < 4; ++i) {
        gm.baseLocations[static_cast<std::size_t>(i)] = kCorner[i];
        gm.PlayerAvatars[static_cast<std::size_t>(i)]->localPosition = kCorner[i];
        Element& anchor = canvas.addChild("DiceAnchor" + std::to_string(i));
        anchor.localPosition = {kCorner[i].x > 0 ? 95.0f : -95.0f, kCorner[i].y};
        gm.dicePositions[static_cast<std::size_t>(i)] = &anchor;
    }
    const std::array<Element**, 4> seatLabels = {&gm.p1, &gm.p2, &gm.p3, &gm.p4};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = kCorner[i] + Vec2{0, kCorner[i].y > 0 ? 110.0f : -110.0f};
        Element& seatLabel = label(canvas, "p" + std::to_string(i + 1), at, 36);
        seatLabel.label->richText = false;  // the players' typed names
        *seatLabels[static_cast<std::size_t>(i)] = &seatLabel;
    }

    Element& dice = canvas.addChild("Dice");
    dice.size = {120, 120};
    dice.addPicture("dice");
    dice.addSkeleton();
    dice.addButton().enabled = false;
    dice.button->onClick.add([&gm] { gm.DiceAnimation(); });
    dice.localPosition = gm.dicePositions[0]->localPosition;
    gm.Dice = &dice;
    for (int v = 1; v <= 6; ++v) {
        auto& data = gm.skeletonDatas[static_cast<std::size_t>(v - 1)];
        data.name = "dice_" + std::to_string(v);
        data.animations = {{"animation", 1.0}};
    }

    // Between the two bottom dice anchors and above the bottom banner (its top edge is 810 below
    // the centre), so that the whole button takes a click. The badge is the button's own: a click
    // on it is a click on the button.
    Element& adButton = canvas.addChild("DiceAdButton");
    adButton.addPicture("dice_ad");
    adButton.size = {100, 100};
    adButton.localPosition = {0, -755};
    adButton.addButton();
    adButton.setActive(false);
    gm.diceAdButton = &adButton;
    Element& counter = adButton.addChild("RewardedCounter");
    counter.addPicture("counter_badge");
    counter.size = {46, 46};
    counter.localPosition = {42, 32};
    label(counter, "Count", {0, 0}, 28, "2");
    counter.setActive(false);
    gm.rewardedCounterObject = &counter;

    gm.testLBL = &label(canvas, "ModeLabel", {0, 880}, 30);

    for (int i = 0; i < 11; ++i)
        gm.AIAvatars.push_back("bot_" + std::to_string(i));
    for (int i = 0; i < 13; ++i)
        ms.avatarPictures.push_back("avatar_" + std::to_string(i));
    return ms;
}

}  // namespace scene
