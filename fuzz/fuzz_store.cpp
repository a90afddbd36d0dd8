// A damaged store file: opening it never crashes, every preference reads as some value, and the
// player's file is kept (moved aside) rather than overwritten.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("ludo-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "ludo.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = platform::SqliteStore::openOrMemory(file);
    for (const char* key : {"Sound", "Music", "AutoRoll", "Undo", "GameSpeed", "Avatar",
                            "SelectedLanguage", "Opponents"})
        (void)store->GetInt(key, 0);
    for (const char* key : {"PlayerName", "Language", "FZJTSG_QREAM", "signedIn"})
        (void)store->GetString(key, "");
    store->SetInt("Sound", 1);
    store.reset();
    fs::remove_all(dir);
    return 0;
}
