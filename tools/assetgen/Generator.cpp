#include "tools/assetgen/Generator.h"

#include "tools/assetgen/Process.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace assetgen {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool renameInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (code) {
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace

Generator::Generator(const AssetCatalog& catalog, std::filesystem::path outputFolder, int workers)
    : _catalog(catalog), _outputFolder(std::move(outputFolder)), _workers(workers < 1 ? 1 : workers) {}

bool Generator::writeImage(const ImageAsset& image, std::string& error) const {
    Canvas canvas = image.draw();
    std::vector<unsigned char> bytes;
    if (!canvas.encodePng(bytes, error)) {
        return false;
    }
    return writeFileAtomically(_outputFolder / image.name, bytes, error);
}

bool Generator::writeSound(const SoundAsset& sound, const std::filesystem::path& scratch,
                           std::string& error) const {
    const bool mp3 = endsWith(sound.name, ".mp3");
    const std::filesystem::path target = _outputFolder / sound.name;
    const std::filesystem::path wave = scratch / (sound.name + ".wav");
    // -R makes sox seed its noise and dither the same way on every run.
    std::vector<std::string> sox{"sox", "-R", "-r",    "44100",      "-c", std::to_string(sound.channels),
                                 "-n",  "-r", "44100", "-b",         "16", "-c",
                                 "1",   "-t", "wav",   wave.string()};
    sox.insert(sox.end(), sound.effects.begin(), sound.effects.end());
    if (!Process::run(sox, error)) {
        return false;
    }
    if (!mp3) {
        return renameInto(wave, target, error);
    }
    // Fixed bit rate and no replay-gain analysis or tags: lame then writes the same bytes every time.
    const std::filesystem::path encoded = scratch / sound.name;
    std::vector<std::string> lame{
        "lame", "--quiet",     "--noreplaygain", "-m", "m", "--cbr", "-b", "96", "-q",
        "2",    wave.string(), encoded.string()};
    if (!Process::run(lame, error)) {
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(wave, ignored);
    return renameInto(encoded, target, error);
}

void Generator::removeLeftovers() const {
    // An interrupted earlier run may have left half-written files or its scratch folder behind.
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(_outputFolder, code)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".part-") != std::string::npos || name.rfind(".assetgen-", 0) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

bool Generator::run() {
    std::error_code code;
    std::filesystem::create_directories(_outputFolder, code);
    if (code) {
        _errors.push_back("cannot create " + _outputFolder.string() + ": " + code.message());
        return false;
    }
    removeLeftovers();
    // Sounds are made in a scratch folder inside the output folder, so the final rename never crosses
    // file systems; it is removed at the end.
    const std::filesystem::path scratch = _outputFolder / (".assetgen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch, code);
    if (code) {
        _errors.push_back("cannot create " + scratch.string() + ": " + code.message());
        return false;
    }

    // Sounds first: they wait on outside programs, and the images keep the other workers busy meanwhile.
    const size_t soundCount = _catalog.sounds().size();
    const size_t total = soundCount + _catalog.images().size();
    std::atomic<size_t> next{0};
    std::atomic<int> written{0};
    std::mutex errorsMutex;
    auto work = [&] {
        for (size_t index = next++; index < total; index = next++) {
            std::string error;
            bool ok = false;
            std::string name;
            if (index < soundCount) {
                const SoundAsset& sound = _catalog.sounds()[index];
                name = sound.name;
                ok = writeSound(sound, scratch, error);
            } else {
                const ImageAsset& image = _catalog.images()[index - soundCount];
                name = image.name;
                ok = writeImage(image, error);
            }
            if (ok) {
                ++written;
            } else {
                std::lock_guard<std::mutex> lock(errorsMutex);
                _errors.push_back(name + ": " + error);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int worker = 1; worker < _workers; ++worker) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // Fewer helpers only make the run slower; this thread works through the rest.
        }
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::filesystem::remove_all(scratch, code);
    std::sort(_errors.begin(), _errors.end());
    _written = written;
    return _errors.empty();
}

} // namespace assetgen
