#pragma once
// The service managers over scriptable outside services, as the services tests have them, but
// living in the real game (scene, match controller, screens) and connected to it as the game
// connects its own.
#include <cstdint>
#include <memory>

#include "app/Game.h"
#include "game/CoinWallet.h"
#include "game/GameManager.h"
#include "screens/UIManager.h"
#include "services/ServicesFixture.h"

namespace testing_services {

class GameServicesFixture : public ServicesWorldFixture {
  protected:
    void makeWorld() override { game = std::make_unique<app::Game>(app::Game::Options{}); }
    void dropWorld() override { game.reset(); }
    platform::Engine& engine() override { return game->engine(); }
    void connect(const services::ServiceManagers& m) override { game->connectServices(m); }
    std::int32_t balance() override { return match::CoinWallet::readBalance(); }

    match::GameManager& gm() { return game->gameManager(); }
    ui::UIManager& ui() { return game->uiManager(); }

    std::unique_ptr<app::Game> game;
};

}  // namespace testing_services
