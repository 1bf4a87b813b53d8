// libFuzzer target: the content loaders (missions, parking levels, depot jobs, vehicles, languages)
// take any text without crashing; a refused text gives one line naming the file and leaves the
// content alone.
#include "engine/core/log.h"
#include "engine/localization/language_table.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "game/scenes/depot_jobs/depot_content.h"
#include "game/scenes/main_scene/mission_content.h"
#include "game/scenes/parking_scene/parking_content.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

template <class Parse>
void Check(std::string_view text, const std::string& file, Parse parse) {
    const auto parsed = parse(std::string(text), file);
    if (parsed) return;
    const std::string& error = parsed.error();
    fuzz::Require(error.rfind(file + ": ", 0) == 0 && error.find('\n') == std::string::npos);
    fuzz::Require(error.size() < 4096);
}

// The shipped source language, so that a translation is checked against a catalogue.
const std::string kEnglish = R"({"language": "English", "code": "en", "texts": ["PLAY", "SETTINGS"]})";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input in = fuzz::Split(data, size, 6);
    switch (in.reader) {
    case 0:
        Check(in.text, "missions.json", mission_content::Parse);
        break;
    case 1:
        Check(in.text, "parking.json", parking_content::Parse);
        break;
    case 2:
        Check(in.text, "depot_jobs.json", depot_content::Parse);
        break;
    case 3:
        Check(in.text, "vehicles.json", engine::VehicleCatalog::Parse);
        break;
    case 4:
    case 5: {
        engine::LanguageTable table("English");
        if (in.reader == 5) fuzz::Require(table.Add("English.json", kEnglish).ok());
        const std::size_t before = table.languages().size();
        if (const engine::Result<> added = table.Add("French.json", in.text); !added) {
            const std::string& error = added.error();
            fuzz::Require(error.rfind("French.json: ", 0) == 0 && error.size() < 4096);
            fuzz::Require(table.languages().size() == before);
        }
        break;
    }
    }
    engine::Log::TakeRecent(); // keep the in-memory log from growing
    return 0;
}
