// The player's data survives the game being killed at any moment: a real writer process writes
// balances and preferences and is killed with SIGKILL at random points, hundreds of times; after
// each kill the store opens and holds a balance that was written (the last one confirmed or the
// one in flight), never a damaged value and never 0 by loss.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "game/CoinWallet.h"
#include "store/KeyValueStore.h"
#include "store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

struct Writer {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Writer startWriter(const fs::path& dir, long long first) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string firstText = std::to_string(first);
        execl(LUDO_STORE_WRITER, LUDO_STORE_WRITER, "--data-dir", dir.c_str(), "--from",
              firstText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

TEST(CrashDurability, EveryKillLeavesAWrittenBalanceAndAStoreThatOpens) {
    const fs::path dir = fs::temp_directory_path() / ("ludo-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 random(12345);
    long long confirmed = 0;  // the last balance whose write returned
    for (int round = 0; round < 300; ++round) {
        Writer w = startWriter(dir, confirmed + 1);
        ASSERT_GT(w.pid, 0);
        ASSERT_NE(w.out, nullptr);
        const int lines = static_cast<int>(random() % 6);
        long long value = 0;
        for (int i = 0; i < lines && std::fscanf(w.out, "%lld", &value) == 1; ++i)
            confirmed = value;
        // Kill at a random moment: at once, or while the next writes are under way.
        if (random() % 2) usleep(static_cast<useconds_t>(random() % 3000));
        kill(w.pid, SIGKILL);
        // Writes confirmed before the kill landed in the pipe: read them too.
        while (std::fscanf(w.out, "%lld", &value) == 1)
            confirmed = value;
        fclose(w.out);
        int status = 0;
        waitpid(w.pid, &status, 0);

        auto store = platform::SqliteStore::open(dir / platform::SqliteStore::kFileName);
        ASSERT_NE(store, nullptr) << "round " << round;
        const bool hasBalance = store->HasKey(match::CoinWallet::kBalanceKey);
        platform::KeyValueStore::install(std::move(store));
        const std::int32_t balance = match::CoinWallet::readBalance();
        platform::KeyValueStore::install(nullptr);
        if (confirmed == 0 && !hasBalance) continue;  // killed before the first write returned
        ASSERT_TRUE(balance == confirmed || balance == confirmed + 1)
            << "round " << round << ": stored " << balance << " after confirming " << confirmed;
        confirmed = balance;
        for (auto& entry : fs::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << "round " << round;
    }
    EXPECT_GT(confirmed, 100);
    fs::remove_all(dir);
}

}  // namespace
