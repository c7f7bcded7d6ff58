/*
 * Keeps waiting keys in a ring guarded by one mutex; push and wake change the state under the lock
 * and notify after releasing it, which ends a blocked wait.
 */
#include "console/key_queue.h"

namespace taccard {

bool KeyQueue::push(Key key) {
    {
        std::lock_guard lock(mutex_);
        if (count_ >= kCapacity) return false;
        slots_[(head_ + count_) % slots_.size()] = key;
        ++count_;
    }
    changed_.notify_all();
    return true;
}

std::optional<Key> KeyQueue::pop() {
    std::lock_guard lock(mutex_);
    if (count_ == 0) return std::nullopt;
    Key key = slots_[head_];
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return key;
}

std::size_t KeyQueue::size() const {
    std::lock_guard lock(mutex_);
    return count_;
}

void KeyQueue::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return count_ > 0 || woken_; });
    // A wake that came before the wait still ends it, but only once.
    woken_ = false;
}

void KeyQueue::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_all();
}

}  // namespace taccard
