/*
 * Fills a placement record from a scene table, handing each entry's value to the codec of the
 * field its key names.
 */
#include "ads/AdNetworkInfo.h"

#include <fmt/format.h>

namespace tb {

void FieldCodec<game::AdNetworkInfo>::parse(game::AdNetworkInfo& out, const DataValue& v, FieldContext& ctx) {
    if (v.kind != DataValue::Kind::Table)
        throwFieldType(v, "a table { showThisAdAt, adNetworkType, adType, adPriority }");
    // A key that is absent leaves its field in `out` as it was. An unknown key throws with its
    // value's line, after earlier entries have been stored.
    for (const auto& [key, value] : v.fields) {
        if (key == "showThisAdAt")
            FieldCodec<game::eGameStates>::parse(out.showThisAdAt, value, ctx);
        else if (key == "adNetworkType")
            FieldCodec<game::eAdsNetworkType>::parse(out.adNetworkType, value, ctx);
        else if (key == "adType")
            FieldCodec<game::eAdsType>::parse(out.adType, value, ctx);
        else if (key == "adPriority")
            FieldCodec<int>::parse(out.adPriority, value, ctx);
        else
            throw FieldError(value.line, fmt::format("AdNetworkInfo has no field \"{}\"", key));
    }
}

}  // namespace tb
