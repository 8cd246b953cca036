/*
 * Reads the command line, gathers one product for the app's own resources and one for each chosen
 * lesson, and hands them to Make in one call. The workshop is opened before the builder is
 * constructed. An exception on the way ends in the handler of main, which prints its message and
 * exits with 1.
 */
#include <sched.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "base/files.h"
#include "builder/builder.h"
#include "media/workshop.h"

int main(int argc, char** argv) try {
    using namespace zendalo;
    using namespace zendalo::content;

    std::string output = files::FolderOf(files::ExecutablePath()), source = files::FolderOf(output), cache;
    std::vector<std::string> only;
    std::size_t first = SIZE_MAX, realVideos = SIZE_MAX;
    // As many as the processors this process may run on, which a container or `taskset` can make fewer than the
    // machine has.
    cpu_set_t allowed;
    int jobs = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                   ? CPU_COUNT(&allowed)
                   : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when it can't tell.
    jobs = std::max(jobs, 1);

    CLI::App command("Builds the app's screens and the catalogue of lessons.");
    command.add_option("--source", source, "The project's folder");
    command.add_option("--output", output, "Where resources/ and catalogue/ go");
    command.add_option("--cache", cache, "Where pictures, voices and videos are kept between builds")
        ->envname("ZENDALO_CACHE");
    command.add_option("--first", first, "Build only that many lessons, in the order of delivery");
    command.add_option("--lesson", only, "Build only these lessons, such as story/7");
    command.add_option("--real-videos", realVideos, "Give all but the first so many lessons short stand-in videos");
    command.add_option("--jobs", jobs, "How many things to make at once")->check(CLI::PositiveNumber);
    CLI11_PARSE(command, argc, argv);

    // Done after parsing, so that the default cache folder follows a changed --output.
    Workshop::Open(source, cache.empty() ? output + "/cache" : cache);
    const Builder builder(output);
    std::vector<Product> products{builder.AppResources()};
    const std::vector<std::string> paths = Lesson::AllPaths();
    for (std::size_t i = 0; i < std::min(paths.size(), first); ++i) {
        if (only.empty() || std::ranges::count(only, Lesson::NameOf(paths[i])) > 0)
            products.push_back(builder.LessonAt(paths[i], i >= realVideos));
    }
    // The app's resources take one place in the list, so two names with one match give 2 <= 2 and
    // throw. Without --lesson at least 1 stands against 0, which passes.
    if (products.size() <= only.size()) throw std::runtime_error("--lesson names a lesson that has no file");

    const std::vector<std::string> failures = Make(products, jobs);
    for (const std::string& failure : failures) std::fprintf(stderr, "zendalo-content: %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-content: %s\n", error.what());
    return 1;
}
