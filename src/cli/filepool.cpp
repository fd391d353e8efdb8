#include "filepool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the threads share: the next file to start, the outcomes not yet
// taken (from the file `taken` on), and whether to stop.
class pool {
public:
    pool(std::size_t count, std::size_t ahead) : count_(count), ahead_(ahead) {}

    // The next file a thread is to work on, once the outcomes waiting leave
    // room for it; nothing when there is none left, or when told to stop.
    std::optional<std::size_t> next()
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stop_ || started_ == count_ || started_ < taken_ + ahead_; });
        if (stop_ || started_ == count_)
            return std::nullopt;
        waiting_.resize(started_ + 1 - taken_);
        return started_++;
    }

    void finished(std::size_t i, fileoutcome outcome)
    {
        {
            std::lock_guard lock(mutex_);
            waiting_[i - taken_] = std::move(outcome);
        }
        ready_.notify_one();
    }

    // The outcome of file `taken`, when it is done within a tenth of a second.
    std::optional<fileoutcome> take()
    {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, std::chrono::milliseconds(100),
                             [&] { return !waiting_.empty() && waiting_.front().has_value(); }))
            return std::nullopt;
        fileoutcome outcome = std::move(*waiting_.front());
        waiting_.pop_front();
        ++taken_;
        lock.unlock();
        room_.notify_all();
        return outcome;
    }

    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
    }

private:
    const std::size_t count_, ahead_;
    std::mutex mutex_;
    std::condition_variable room_, ready_;
    std::size_t started_ = 0, taken_ = 0;
    std::deque<std::optional<fileoutcome>> waiting_;  // files taken_ to started_ - 1
    bool stop_ = false;
};

fileoutcome attempt(const std::function<fileoutcome(std::size_t)>& work, std::size_t i)
{
    try {
        return work(i);
    } catch (...) {
        fileoutcome failed;
        failed.failure = currenterror();
        return failed;
    }
}

}  // namespace

void eachfile(std::size_t count, int threads, const std::function<fileoutcome(std::size_t i)>& work,
              const std::function<void(std::size_t i, fileoutcome& outcome)>& done,
              const std::function<void()>& tick)
{
    const std::size_t workers = std::min(count, std::size_t(std::max(threads, 1)));
    pool shared(count, 4 * workers + 4);
    std::vector<std::jthread> running;
    const auto stopall = [&] {
        shared.stop();
        running.clear();  // each thread finishes its file and ends
    };
    try {
        for (std::size_t t = 0; t < workers; ++t)
            running.emplace_back([&] {
                while (const std::optional<std::size_t> i = shared.next())
                    shared.finished(*i, attempt(work, *i));
            });
        for (std::size_t i = 0; i < count;) {
            if (std::optional<fileoutcome> outcome = shared.take()) {
                done(i, *outcome);
                ++i;
            }
            tick();
        }
    } catch (...) {
        stopall();
        throw;
    }
    stopall();
}
