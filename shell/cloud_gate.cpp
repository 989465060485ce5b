// The two gates in front of the cloud copy: signed in, and the network answers
// within 3,000 ms. Each gate has at most one open window; requests that come
// while it is open join it.
#include "runtime/connectivity.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
constexpr int64_t kWindowMs = 3000;
// Within a window the probe is asked again each second, so a network that
// comes back inside the window still passes.
constexpr int64_t kProbeEveryMs = 1000;
}  // namespace

void ShellRoot::createCloudMonitors() {
    const std::string& page = ctx_.settings.text("probePage");
    CloudMonitor = std::make_unique<ConnectivityMonitor>(ctx_.http, ctx_.clock, page, kProbeEveryMs, kWindowMs);
    CloudMonitor2 = std::make_unique<ConnectivityMonitor>(ctx_.http, ctx_.clock, page, kProbeEveryMs, kWindowMs);
}

void ShellRoot::CheckNetBeforeSave() {
    if (!isConnectedToGames || !CloudMonitor) return;
    if (DelayDrive && ctx_.clock.pending(DelayDrive)) return;  // joins the open window
    CloudMonitor->onStatus([this](bool available) { onConnectionSuccess(available); });
    CloudMonitor->start();
    PreCheckDelay();
}

void ShellRoot::PreCheckDelay() {
    DelayDrive = ctx_.clock.after(kWindowMs, token_, [this] { DelayDriveDelay(); });
}

void ShellRoot::onConnectionSuccess(bool available) {
    if (!available) return;  // the window stays open
    ctx_.clock.cancel(DelayDrive);
    DelayDrive = 0;
    CloudMonitor->stop();
    CloudMonitor->onStatus({});
    AutoSave();
}

void ShellRoot::DelayDriveDelay() {
    DelayDrive = 0;
    CloudMonitor->stop();
    CloudMonitor->onStatus({});
}

void ShellRoot::CheckNetBeforeAutoSave() {
    if (!isConnectedToGames || !CloudMonitor2) return;
    if (DelayDrive2 && ctx_.clock.pending(DelayDrive2)) return;
    CloudMonitor2->onStatus([this](bool available) { onConnectionSuccess2(available); });
    CloudMonitor2->start();
    PreCheckAutoSaveDelay();
}

void ShellRoot::PreCheckAutoSaveDelay() {
    DelayDrive2 = ctx_.clock.after(kWindowMs, token_, [this] { DelayDrive2Delay(); });
}

void ShellRoot::onConnectionSuccess2(bool available) {
    if (!available) return;
    ctx_.clock.cancel(DelayDrive2);
    DelayDrive2 = 0;
    CloudMonitor2->stop();
    CloudMonitor2->onStatus({});
    AutoCheckSnapShot();
}

void ShellRoot::DelayDrive2Delay() {
    DelayDrive2 = 0;
    CloudMonitor2->stop();
    CloudMonitor2->onStatus({});
    // Dropped, and not armed again: the automatic check has had its one turn
    // for this record.
}

}  // namespace bv
