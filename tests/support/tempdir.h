// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

// Creates a randomly named folder under the system's temporary one, turns file names into full
// path strings with the / operator, and deletes the whole tree on destruction, so the object must
// outlive every use of its files.
class tempdir {
public:
    tempdir()
    {
        std::random_device random;
        const auto base = std::filesystem::temp_directory_path();
        for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
            auto candidate = base / ("ds1test." + std::to_string(random()));
            // False when the folder already exists, so another's folder is not adopted.
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("no fresh folder in " + base.string());
    }
    ~tempdir()
    {
        // With an error code, a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
