#include "run/filepool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the threads share: the next file to start, the outcomes not yet
// taken (from the file `taken` on), and whether to stop. The caller is woken
// for a run of outcomes in order, not for each one, unless none other is
// coming: the work is done, or every file started is.
class pool {
public:
    pool(std::size_t count, std::size_t ahead, std::size_t batch) : count_(count), ahead_(ahead), batch_(batch) {}

    // The next file a thread is to work on, once the outcomes waiting leave
    // room for it; nothing when there is none left, or when told to stop.
    std::optional<std::size_t> next()
    {
        std::unique_lock lock(mutex_);
        ++blocked_;
        room_.wait(lock, [&] { return stop_ || started_ == count_ || started_ < taken_ + ahead_; });
        --blocked_;
        if (stop_ || started_ == count_)
            return std::nullopt;
        waiting_.resize(started_ + 1 - taken_);
        return started_++;
    }

    void finished(std::size_t i, fileoutcome outcome)
    {
        std::unique_lock lock(mutex_);
        waiting_[i - taken_] = std::move(outcome);
        while (run_ < waiting_.size() && waiting_[run_].has_value())
            ++run_;
        const bool wake = run_ >= batch_ || taken_ + run_ == started_;
        lock.unlock();
        if (wake)
            ready_.notify_one();
    }

    // The outcomes in order from file `taken` on that are done, once the
    // caller is woken for them or a tenth of a second has passed (perhaps
    // none then).
    std::vector<fileoutcome> take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::milliseconds(100),
                        [&] { return run_ >= batch_ || (run_ > 0 && taken_ + run_ == started_); });
        std::vector<fileoutcome> outcomes;
        outcomes.reserve(run_);
        for (; run_ > 0; --run_) {
            outcomes.push_back(std::move(*waiting_.front()));
            waiting_.pop_front();
            ++taken_;
        }
        // room for as many more files: as many threads that wait for it go on
        const std::size_t wake = std::min(blocked_, outcomes.size());
        lock.unlock();
        for (std::size_t k = 0; k < wake; ++k)
            room_.notify_one();
        return outcomes;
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
    const std::size_t count_, ahead_, batch_;
    std::mutex mutex_;
    std::condition_variable room_, ready_;
    std::size_t started_ = 0, taken_ = 0, blocked_ = 0;
    std::deque<std::optional<fileoutcome>> waiting_;  // files taken_ to started_ - 1
    std::size_t run_ = 0;                             // of them done, one after another from the first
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
              const std::function<void(std::size_t i, fileoutcome& outcome)>& done, const std::function<void()>& tick)
{
    const std::size_t workers = std::min(count, std::size_t(std::max(threads, 1)));
    if (workers <= 1) {
        // one thread: the calling one, with nothing to hand over
        for (std::size_t i = 0; i < count; ++i) {
            fileoutcome outcome = attempt(work, i);
            done(i, outcome);
            tick();
        }
        return;
    }
    pool shared(count, 8 * workers + 16, 16);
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
            for (fileoutcome& outcome : shared.take()) {
                done(i++, outcome);
                tick();
            }
            tick();
        }
    } catch (...) {
        stopall();
        throw;
    }
    stopall();
}
