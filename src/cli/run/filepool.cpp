#include "run/filepool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Text is handed from a thread to the writer in pieces of about this size.
constexpr std::size_t piece = std::size_t{64} * 1024;

// What the threads share: the next file to start, the files not yet written
// (from the file `taken` on) with their text and, once done, their outcomes,
// the bytes of text waiting, and whether to stop. The writer is woken for
// text of the file whose turn it is, for a run of files done in order (not
// for each one) unless none other is coming, and when the text waiting
// nears its bound.
class pool {
public:
    pool(std::size_t count, std::size_t ahead, std::size_t batch, std::size_t window, std::size_t sparemost)
        : count_(count), ahead_(ahead), batch_(batch), window_(window), sparemost_(sparemost)
    {
    }

    // The next file a thread is to work on, once the files waiting leave
    // room for it; nothing when there is none left, or when told to stop.
    std::optional<std::size_t> next()
    {
        std::unique_lock lock(mutex_);
        ++blocked_;
        room_.wait(lock, [&] { return stop_ || started_ == count_ || started_ < taken_ + ahead_; });
        --blocked_;
        if (stop_ || started_ == count_)
            return std::nullopt;
        waiting_.emplace_back();
        return started_++;
    }

    struct taken {
        std::vector<std::string> text;
        std::size_t bytes = 0;               // of text
        std::optional<fileoutcome> outcome;  // when the file is done
    };

    // Text of file i, which goes on; waits while the text waiting is over
    // its bound and file i's turn has not come. Gives back an empty buffer
    // for more, one the writer has written from where there is one.
    std::string hand(std::size_t i, std::string text)
    {
        std::unique_lock lock(mutex_);
        if (discard_)
            return text;
        pending_ += text.size();
        waiting_[i - taken_].bytes += text.size();
        waiting_[i - taken_].text.push_back(std::move(text));
        if (i == taken_ || pending_ > window_ / 2)
            ready_.notify_one();
        // the file whose turn it is waits for the writer only when its own
        // text is more than half the bound, so that the others' text never
        // keeps it waiting
        ++held_;
        turn_.wait(
            lock, [&] { return stop_ || (i == taken_ ? waiting_.front().bytes <= window_ / 2 : pending_ <= window_); });
        --held_;
        return spare();
    }

    // File i done, with the last of its text; an empty buffer back, as hand.
    std::string finished(std::size_t i, std::string text, fileoutcome outcome)
    {
        std::unique_lock lock(mutex_);
        if (!discard_ && !text.empty()) {
            pending_ += text.size();
            waiting_[i - taken_].text.push_back(std::move(text));
            text = spare();
        }
        waiting_[i - taken_].outcome = std::move(outcome);
        while (run_ < waiting_.size() && waiting_[run_].outcome)
            ++run_;
        const bool wake = run_ >= batch_ || taken_ + run_ == started_ || pending_ > window_ / 2;
        lock.unlock();
        if (wake)
            ready_.notify_one();
        text.clear();
        return text;
    }

    // Buffers that the writer has written, to be filled again (so that
    // the threads do not free and take memory for each file's text).
    void giveback(std::vector<taken>& written)
    {
        std::lock_guard lock(mutex_);
        for (taken& t : written)
            for (std::string& text : t.text)
                if (spare_.size() < sparemost_ && text.capacity() <= 2 * piece) {
                    text.clear();
                    spare_.push_back(std::move(text));
                }
    }

    // The text and outcomes in order from file `taken` on that are ready,
    // once the writer is woken for them or a tenth of a second has passed
    // (perhaps none then): the files done, one after another, and the text
    // so far of the first file not done.
    std::vector<taken> take()
    {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::milliseconds(100), [&] {
            const bool text = run_ == 0 && !waiting_.empty() && !waiting_.front().text.empty();
            return text || run_ >= batch_ ||
                   (run_ > 0 && (taken_ + run_ == started_ || pending_ > window_ / 2 || stop_));
        });
        std::vector<taken> out;
        for (; run_ > 0; --run_) {
            out.push_back(std::move(waiting_.front()));
            waiting_.pop_front();
            ++taken_;
        }
        if (!waiting_.empty() && !waiting_.front().text.empty()) {
            out.emplace_back();
            out.back().text.swap(waiting_.front().text);
            waiting_.front().bytes = 0;
        }
        std::size_t done = 0;
        for (const taken& t : out) {
            done += t.outcome.has_value();
            for (const std::string& text : t.text)
                pending_ -= text.size();
        }
        // room for as many more files: as many threads that wait for it go
        // on; a file's turn may have come, or room for text
        const std::size_t wake = std::min(blocked_, done);
        const bool held = held_ > 0;
        lock.unlock();
        for (std::size_t k = 0; k < wake; ++k)
            room_.notify_one();
        if (held)
            turn_.notify_all();
        return out;
    }

    // No file is started any more; with discard, the text of those being
    // worked on is dropped.
    void stop(bool discard)
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            discard_ |= discard;
        }
        room_.notify_all();
        turn_.notify_all();
    }

    // A buffer to fill: a spare one, or none yet. Under the lock.
    std::string spare()
    {
        if (spare_.empty())
            return {};
        std::string text = std::move(spare_.back());
        spare_.pop_back();
        return text;
    }

    std::size_t started()
    {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    const std::size_t count_, ahead_, batch_, window_, sparemost_;
    std::mutex mutex_;
    std::condition_variable room_, turn_,
        ready_;  // room for a file; a file's turn, or room for text; the writer's work
    std::size_t started_ = 0, taken_ = 0, pending_ = 0, blocked_ = 0, held_ = 0;
    std::deque<taken> waiting_;  // files taken_ to started_ - 1
    std::vector<std::string> spare_;
    std::size_t run_ = 0;  // of them done, one after another from the first
    bool stop_ = false, discard_ = false;
};

fileoutcome attempt(const std::function<fileoutcome(std::size_t, const textsink&)>& work, std::size_t i,
                    const textsink& put)
{
    fileoutcome failed;
    try {
        return work(i, put);
    } catch (const std::bad_alloc&) {
        failed.failure = currenterror();
        failed.outofmemory = true;
    } catch (...) {
        failed.failure = currenterror();
    }
    return failed;
}

}  // namespace

void eachfile(std::size_t count, int threads,
              const std::function<fileoutcome(std::size_t i, const textsink& put)>& work, const textsink& write,
              const std::function<void(std::size_t i, fileoutcome& outcome)>& done, const std::function<bool()>& tick)
{
    const std::size_t workers = std::min(count, std::size_t(std::max(threads, 1)));
    if (workers <= 1) {
        // one thread: the calling one, its text written as it comes
        for (std::size_t i = 0; i < count; ++i) {
            fileoutcome outcome = attempt(work, i, write);
            done(i, outcome);
            if (!tick())
                return;
        }
        return;
    }
    const std::size_t window = std::max<std::size_t>(2, workers) * std::size_t{2} * 1024 * 1024;
    // a spare buffer for each thread and the writer's batch
    pool shared(count, 8 * workers + 16, 16, window, 2 * workers + 16);
    std::vector<std::jthread> running;
    const auto stopall = [&](bool discard) {
        shared.stop(discard);
        running.clear();  // each thread finishes its file and ends
    };
    try {
        for (std::size_t t = 0; t < workers; ++t)
            running.emplace_back([&] {
                std::string text;
                while (const std::optional<std::size_t> i = shared.next()) {
                    const textsink put = [&](std::string_view more) {
                        text.append(more);
                        if (text.size() >= piece)
                            text = shared.hand(*i, std::move(text));
                    };
                    fileoutcome outcome = attempt(work, *i, put);
                    text = shared.finished(*i, std::move(text), std::move(outcome));
                }
            });
        bool going = true;
        for (std::size_t i = 0; i < count && (going || i < shared.started());) {
            std::vector<pool::taken> batch = shared.take();
            for (pool::taken& t : batch) {
                for (const std::string& s : t.text)
                    write(s);
                if (t.outcome)
                    done(i++, *t.outcome);
            }
            shared.giveback(batch);
            if (going && !tick()) {
                going = false;
                shared.stop(false);
            }
        }
    } catch (...) {
        stopall(true);
        throw;
    }
    stopall(false);
}
