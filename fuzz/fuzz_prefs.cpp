// Whatever a damaged store holds for each preference (missing, any integer, any text), the whole
// game starts and a stream of presses plays on: no crash, no broken match invariant, no stall.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "QuietLog.h"
#include "app/Monkey.h"
#include "store/KeyValueStore.h"
#include "store/MemoryStore.h"

namespace {

// Deals the fuzzer's input out from front to back. Past the end it gives zeros, so an input of any
// length, even an empty one, decodes completely.
class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // The first byte is the highest: 0, 0, 1, 2 gives 258, and four bytes of 255 give -1.
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | byte();
        return static_cast<std::int32_t>(v);
    }
    // A length byte comes first, so a text has 0 to 255 characters; one cut short by the end of
    // the input is filled up with zero characters.
    std::string text() {
        std::string s;
        for (std::size_t n = byte(); n > 0; --n)
            s.push_back(static_cast<char>(byte()));
        return s;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Input is used up key by key in this order, so moving or adding a key changes what an existing
// input means.
constexpr const char* kKeys[] = {"Sound",     "Music",        "AutoRoll",   "Undo",
                                 "GameSpeed", "Avatar",       "PlayerName", "SelectedLanguage",
                                 "Language",  "FZJTSG_QREAM", "signedIn",   "Statistics",
                                 "Opponents"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silenceLog();
    Bytes in(data, size);
    auto store = std::make_unique<platform::MemoryStore>();
    for (const char* key : kKeys) {
        // The remainder picks the kind: 4 % 3 is 1, an integer, and 6 % 3 is 0, no entry at all.
        switch (in.byte() % 3) {
            case 1:
                store->SetInt(key, in.int32());
                break;
            case 2:
                store->SetString(key, in.text());
                break;
            default:
                break;  // missing
        }
    }
    // In place before the game starts, since the game reads its preferences through the current
    // store.
    auto previous = platform::KeyValueStore::install(std::move(store));
    app::MonkeyOptions options;
    // The byte after the last key's data, so 0 to 255; 0.02 hours are 72 seconds of virtual time.
    options.seed = in.byte();
    options.virtualHours = 0.02;
    const app::MonkeyReport report = app::runMonkey(options);
    platform::KeyValueStore::install(std::move(previous));
    if (!report.faults.empty()) {
        std::fprintf(stderr, "%s\n", report.faults.front().c_str());
        std::abort();
    }
    return 0;
}
