/*
 * Keeps one terminal line up to date by writing over it from a carriage return. The width of the
 * text last drawn is the state that update and clear share: it tells how many columns must be
 * blanked, and 0 means that no line stands.
 */
#include "run/progressline.h"

#include <cmath>
#include <cstdio>

namespace {

std::string megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

}  // namespace

progressline::progressline(std::ostream& to, bool shown, std::size_t files, std::uint64_t bytes)
    : to_(to), shown_(shown), files_(files), bytes_(bytes)
{
}

std::string progressline::text(std::size_t done, std::size_t files, std::uint64_t bytes, std::uint64_t total,
                               double elapsed)
{
    std::string line = std::to_string(done) + " of " + std::to_string(files) + " files, " + megabytes(double(bytes));
    if (elapsed > 0 && bytes > 0) {
        const double rate = double(bytes) / elapsed;
        // With 100 of 300 MB done in 2 s the rate is 50 MB/s, so 4 s are left. Without sizes, 10
        // of 40 files in 5 s leave 5 * 30 / 10 = 15 s.
        line += ", " + megabytes(rate) + "/s";
        // by the bytes left, or by the files left where the sizes are not known
        const double left = total > bytes ? double(total - bytes) / rate
                            : done > 0    ? elapsed * double(files - done) / double(done)
                                          : 0;
        line += ", " + std::to_string(std::llround(left)) + " s left";
    }
    return line;
}

void progressline::update(std::size_t done, std::uint64_t bytes)
{
    const clock::time_point now = clock::now();
    if (!shown_ || now - start_ < std::chrono::milliseconds(500) || now - drawn_ < std::chrono::milliseconds(100))
        return;
    drawn_ = now;
    std::string line = text(done, files_, bytes, bytes_, std::chrono::duration<double>(now - start_).count());
    // Taken before the padding: 60 characters after 64 get 4 spaces, yet 60 is kept, as the
    // columns beyond are blank by then.
    const std::size_t width = line.size();
    if (width < width_)
        line.append(width_ - width, ' ');  // over the end of a longer line before it
    to_ << '\r' << line << std::flush;
    width_ = width;
}

void progressline::clear()
{
    if (width_ == 0)
        return;
    to_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}
