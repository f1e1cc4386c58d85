#include "ads/ad_scripts.h"

#include "ads/AdmobMethods.h"
#include "ads/AdsManager.h"
#include "ads/BaseAdNetwork.h"
#include "ads/ChartboostMethods.h"
#include "platform/core/script_class.h"

namespace tb::game {

void registerAdScripts(ScriptRegistry& r) {
    // Before the screens' scripts, so a screen in the manager's own scene
    // finds it started.
    r.add<AdsManager>(-90);
    r.add<BaseAdNetwork>();
    r.add<ChartboostMethods>();
    r.add<AdmobMethods>();
}

}  // namespace tb::game
