#include "support/faults.h"

#include "base/json.h"

namespace zendalo::testing {
namespace {

constexpr std::size_t hugeBytes = 24 << 20;

/// The same tree with each value of another kind: texts become numbers, numbers texts, lists of values objects
/// and objects lists, except the outermost, so that its members are still found.
Json Twisted(const Json& value, bool isOutermost = false) {
    if (value.IsObject()) {
        Json::Members members;
        Json::Array values;
        for (const auto& [name, member] : value.AsObject()) {
            members.emplace_back(name, Twisted(member));
            values.push_back(Twisted(member));
        }
        return isOutermost ? Json(std::move(members)) : Json(std::move(values));
    }
    if (value.IsArray()) {
        Json::Members members;
        for (const Json& item : value.AsArray()) members.emplace_back(std::to_string(members.size()), Twisted(item));
        return members;
    }
    if (value.IsText()) return static_cast<std::int64_t>(value.AsText().size());
    if (value.IsNumber()) return value.Dump();
    if (value.IsBool()) return Json::Array{value};
    return Json::Members{{"null", true}};
}

}  // namespace

std::string_view NameOf(Fault fault) {
    switch (fault) {
        case Fault::Stall: return "Stall";
        case Fault::Drop: return "Drop";
        case Fault::ServerError: return "ServerError";
        case Fault::NotJson: return "NotJson";
        case Fault::WrongShape: return "WrongShape";
        case Fault::Huge: return "Huge";
        case Fault::Cut: return "Cut";
    }
    return "?";
}

HttpResponse Spoiled(Fault fault, HttpResponse answer) {
    switch (fault) {
        case Fault::Stall: return {.error = "Timeout was reached"};
        case Fault::Drop: return {.error = "Failure when receiving data from the peer"};
        case Fault::ServerError: return {500, R"({"error": "internal error"})"};
        case Fault::NotJson: return {200, "<html><body><p>Sign in to use this network</p></body></html>"};
        case Fault::WrongShape: {
            try {
                return {200, Twisted(Json::Parse(answer.body), true).Dump()};
            } catch (const JsonError&) {
                return {200, answer.body + "]"};  // Not a tree: spoiled in the only way it can be.
            }
        }
        case Fault::Huge: return {200, answer.body + std::string(hugeBytes, ' ') + "\x01rubbish"};
        case Fault::Cut: return {200, answer.body.substr(0, answer.body.size() / 2)};
    }
    return answer;
}

}  // namespace zendalo::testing
