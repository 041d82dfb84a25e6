#include "ui/shell/masters_view.h"

#include "ui/kit/form_section.h"
#include "ui/kit/text_label.h"
#include "ui/shell/provider_key_section.h"

namespace morvaint {

namespace {

QWidget* clearNote(const QString& text, TextStyle style) {
    auto* section = new FormSection(QString(), FormSection::Rows::clear);
    section->addRow(new TextLabel(text, TextLook(style, Color::paperDim())));
    return section;
}

} // namespace

MastersView::MastersView(Environment environment, QWidget* parent) : ScrollPage(22, 20, parent) {
    setWindowTitle(QStringLiteral("Masters"));
    add(clearNote(QStringLiteral("Add your own API key to choose ChatGPT, Claude, Gemini or "
                                 "DeepSeek as your master. Before each game you'll be asked who "
                                 "should teach you; the on-device model is the default."),
                  TextStyle::callout));
    for (const Provider provider : allProviders()) {
        if (!isCloud(provider)) {
            continue;
        }
        auto* section = new ProviderKeySection(environment, provider);
        m_sections.push_back(section);
        add(section);
    }
    add(clearNote(QStringLiteral("Keys are stored in this computer's keyring and sent only to the "
                                 "provider you chose, directly over HTTPS. Requests use your own "
                                 "account and may cost you money; the app has no server and sees "
                                 "nothing."),
                  TextStyle::caption));
}

ProviderKeySection* MastersView::section(Provider provider) const {
    for (ProviderKeySection* section : m_sections) {
        if (section->provider() == provider) {
            return section;
        }
    }
    return nullptr;
}

} // namespace morvaint
