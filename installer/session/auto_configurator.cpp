/*
 * Owns a SystemSpecificConfigurator and puts a do-nothing DummyConfigurator in place of null, so
 * the held pointer is never empty. Its end sequence runs from the destructor and from replace:
 * temporary sources are removed first (only with the flag), then the persistent configuration is
 * finished. Each end step's exceptions are logged as warnings and not rethrown.
 */
#include "installer/session/auto_configurator.h"

#include "installer/engine/Installer.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"

#include <exception>

namespace driver {

auto_configurator::DummyConfigurator::DummyConfigurator() : SystemSpecificConfigurator(nullptr, nullptr) {}

void auto_configurator::DummyConfigurator::reconfigureSources() {}

// This null is what createInstaller below turns into an error.
std::unique_ptr<Installer> auto_configurator::DummyConfigurator::createInstaller(ComponentManager*) { return nullptr; }

const Package* auto_configurator::DummyConfigurator::doGetAvailablePackage(const std::string&) { return nullptr; }

void auto_configurator::DummyConfigurator::doConfigure() {}

void auto_configurator::DummyConfigurator::doRemoveTemporarySources() {}

namespace {

// Keeping configurator_ non-null lets get, operator-> and end use it without checks.
std::unique_ptr<SystemSpecificConfigurator> orDummy(std::unique_ptr<SystemSpecificConfigurator> configurator)
{
    if (configurator) return configurator;
    return std::make_unique<auto_configurator::DummyConfigurator>();
}

// One step of the end: whatever it raises is logged and goes no further.
template <class Step>
void endStep(const char* what, Step step) noexcept
{
    try {
        step();
    } catch (const error& failure) {
        // Trailing newlines are trimmed so the warning stays on a single log line.
        std::string text = failure.text();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        Log(1, true) << "Warning: failed to " << what << ": " << text;
    } catch (const std::exception& failure) {
        Log(1, true) << "Warning: failed to " << what << ": " << failure.what();
    } catch (...) {
        // The end runs while another failure may be leaving the driver; that one
        // is what the operator must see.
        Log(1, true) << "Warning: failed to " << what << ": unexpected exception";
    }
}

}  // namespace

auto_configurator::auto_configurator(std::unique_ptr<SystemSpecificConfigurator> configurator,
                                     bool removeTemporarySources)
    : configurator_(orDummy(std::move(configurator))), removeTemporarySources_(removeTemporarySources)
{
}

auto_configurator::~auto_configurator() { end(); }

bool auto_configurator::isDummy() const { return dynamic_cast<DummyConfigurator*>(configurator_.get()) != nullptr; }

void auto_configurator::replace(std::unique_ptr<SystemSpecificConfigurator> configurator)
{
    // Without the release, the argument's unique_ptr would delete the object still held in
    // configurator_ when it goes out of scope; the end steps are skipped as well.
    if (configurator && configurator.get() == configurator_.get()) {
        // Already held: the second owner lets go.
        (void)configurator.release();
        return;
    }
    // The old configurator ends before the new one is held, so its temporary sources go first.
    end();
    configurator_ = orDummy(std::move(configurator));
}

std::unique_ptr<Installer> auto_configurator::createInstaller(ComponentManager* components)
{
    std::unique_ptr<Installer> installer = configurator_->createInstaller(components);
    if (!installer) throw error(4, 1, 1, 2) << Messages::get("err_no_sysconf_for_system");
    return installer;
}

void auto_configurator::end() noexcept
{
    // Each step has its own endStep, so a failure while removing temporary sources still lets the
    // persistent configuration be finished.
    if (removeTemporarySources_)
        endStep("remove the temporary package sources", [this] { configurator_->removeTemporarySources(); });
    endStep("finish the persistent package sources", [this] { configurator_->finishPersistentConfiguration(); });
}

}  // namespace driver
