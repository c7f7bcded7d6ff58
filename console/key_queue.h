// The keys pressed and not yet taken: filled by the keyboard side, read by the program.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace taccard {

struct Key {
    std::uint8_t code = 0;  // the character code; 0 for a key that has none
    std::uint8_t scan = 0;  // the scan code of such a key
    bool operator==(const Key&) const = default;
};

// PC scan codes of the keys without a character code.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

// At most 15 keys wait; one more is dropped. One writer thread, one reader thread.
class KeyQueue {
public:
    static constexpr std::size_t kCapacity = 15;

    // Adds a key at the tail; false when 15 keys wait and the key is dropped.
    bool push(Key key);
    // Takes the oldest key without waiting.
    std::optional<Key> pop();
    std::size_t size() const;

    // Blocks until a key waits or `wake` is called; returns at once if a key waits.
    void wait();
    // Ends a wait without a key (a close request).
    void wake();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::array<Key, kCapacity + 1> slots_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    bool woken_ = false;
};

}  // namespace taccard
