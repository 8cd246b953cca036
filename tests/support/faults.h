#pragma once

#include <string_view>

#include "device/http.h"

namespace zendalo::testing {

/// What a service may do wrong. A write that meets Drop or one of the spoiled answers has reached the service,
/// which keeps it; one that meets Stall or ServerError has not.
enum class Fault {
    Stall,        ///< The connection stays open and nothing comes, until the client gives up.
    Drop,         ///< The connection is lost before the answer comes.
    ServerError,  ///< 500.
    NotJson,      ///< 200 with a page of HTML.
    WrongShape,   ///< 200 with the true answer, each of whose values is of another kind.
    Huge,         ///< 200 with the true answer and many megabytes of rubbish after it.
    Cut,          ///< 200 with the first half of the true answer.
};

inline constexpr Fault allFaults[] = {Fault::Stall,      Fault::Drop, Fault::ServerError, Fault::NotJson,
                                      Fault::WrongShape, Fault::Huge, Fault::Cut};

std::string_view NameOf(Fault fault);

/// The answer that reaches the client when the service's true answer meets `fault`, as CurlHttp would give it.
/// Stall needs the client's clock, so it is the caller's to carry out.
HttpResponse Spoiled(Fault fault, HttpResponse answer);

/// Whether the service sees a request that meets `fault`.
inline bool Reaches(Fault fault) { return fault != Fault::Stall && fault != Fault::ServerError; }

}  // namespace zendalo::testing
