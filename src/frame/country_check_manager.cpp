/*
 * Looks up the device's country over HTTP while the network is reachable. An observer update
 * starts or stops a single routine, which asks again until it has a country; the shared result
 * then prevents further lookups.
 */
#include "frame/country_check_manager.h"

#include "base/iso_codes.h"
#include "base/text.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

// No answer, malformed JSON and a reply without a country all come back empty, which makes LookUp
// wait and retry.
std::string CountryIn(const HttpResponse& response) try {
    if (!response.IsAnswered()) return {};
    const Json reply = Json::Parse(response.body);
    for (const auto& [name, value] : reply.AsObject()) {
        if (ToLowerAscii(name) == "country") return iso_codes::EnglishNameOfRegion(value.AsText());
    }
    return {};
} catch (const JsonError&) {
    return {};
}

}  // namespace

void CountryCheckManager::UpdateObserver() {
    if (!NetworkReachabilityObservable::IsNetworkReachable()) return lookup.Stop();
    // IsRunning keeps a repeated update from starting a second loop beside the first.
    if (currentCountry.empty() && !lookup.IsRunning() && !ThisDevice().settings.ipInfoUrl.empty())
        lookup = StartRoutine(LookUp());
}

Routine CountryCheckManager::LookUp() {
    while (true) {
        currentCountry = CountryIn(co_await Fetch({.url = ThisDevice().settings.ipInfoUrl}));
        if (!currentCountry.empty()) co_return;
        co_await Seconds(retrySeconds);
    }
}

}  // namespace zendalo
