/*
 * Builds a fixed page of text labels, added once in the constructor in reading order. The version
 * line is put together by static helpers that can be called without creating the page.
 */
#include "ui/calm/about_view.h"

#include "ui/calm/build_info.h"
#include "ui/kit/text_label.h"

namespace morvaint {

AboutView::AboutView(Environment, QWidget* parent) : ScrollPage(14, 20, parent) {
    setWindowTitle(QStringLiteral("About"));
    add(new TextLabel(QStringLiteral("Morvaint"),
                      TextLook(TextStyle::largeTitle, Color::paper()).serif().semibold()));
    add(new TextLabel(versionLine(buildVersion(), buildNumber()),
                      TextLook(TextStyle::body, Color::paperDim())));
    add(new TextLabel(
        QStringLiteral("A path to chess mastery, walked with calm attention. The engine runs "
                       "entirely on your device. The on-device model, when available, gives the "
                       "master its voice privately on the device. Cloud masters are used only if "
                       "you add your own key."),
        TextLook(TextStyle::body, Color::paper()).serif()));
    add(new TextLabel(QStringLiteral("How the opponents work"),
                      TextLook(TextStyle::headline, Color::paper())));
    // This text is a plain literal: the number of levels and the names of the cloud masters are
    // not read from the engine or the settings, so a change there has to be repeated here by hand.
    add(new TextLabel(
        QStringLiteral("The eight levels are the app's own engine, deliberately softened at the "
                       "lower levels so they play like people. The on-device model can't play "
                       "legal chess reliably, so with it the engine moves and the master teaches. "
                       "ChatGPT, Claude, Gemini and DeepSeek can choose their own moves; every "
                       "move is checked, and the engine steps in if one isn't legal."),
        TextLook(TextStyle::callout, Color::paperDim())));
}

QString AboutView::versionLine(const QString& version, const QString& build) {
    // Both values go in through one arg call, so a percent sign followed by a digit inside the
    // version is not taken for a placeholder. Version 1.4 and build 27 give "Version 1.4 (27)".
    return QStringLiteral("Version %1 (%2)").arg(version, build);
}

QString AboutView::buildVersion() {
    return QString::fromUtf8(BuildInfo::version);
}

QString AboutView::buildNumber() {
    return QString::fromUtf8(BuildInfo::build);
}

} // namespace morvaint
