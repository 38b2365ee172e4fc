/*
 * Finds the name and flag of a call in a table expanded from the same list as CallId, so that an
 * id's number is its row.
 */
#include "platform/gdi/drawing_calls.h"

namespace platform {
namespace {

struct CallInfo {
    const char* name;
    bool geometric;
};

constexpr CallInfo kCalls[] = {
#define ORVANE_CALL_INFO(id, geometric) {#id, geometric},
    ORVANE_DRAWING_CALLS(ORVANE_CALL_INFO)
#undef ORVANE_CALL_INFO
};

}  // namespace

const char* CallName(CallId id) {
    const auto i = static_cast<size_t>(id);
    return i < std::size(kCalls) ? kCalls[i].name : "?";
}

bool IsGeometric(CallId id) {
    const auto i = static_cast<size_t>(id);
    // The range test comes first, so an id beyond the table gives false without reading it.
    return i < std::size(kCalls) && kCalls[i].geometric;
}

}  // namespace platform
