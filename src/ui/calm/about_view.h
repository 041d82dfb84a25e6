#pragma once

#include <QString>

#include "game/environment.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

// The product name, the version of this build and how the engine and the
// masters work. Read-only; pushed from the settings page.
class AboutView : public ScrollPage {
    Q_OBJECT

public:
    explicit AboutView(Environment environment, QWidget* parent = nullptr);

    // "Version <version> (<build>)"; a missing value leaves its place empty.
    [[nodiscard]] static QString versionLine(const QString& version, const QString& build);
    // The version and build number this program was built with.
    [[nodiscard]] static QString buildVersion();
    [[nodiscard]] static QString buildNumber();
};

} // namespace morvaint
