#pragma once

#include <vector>

#include "game/environment.h"
#include "ui/kit/scroll_page.h"

namespace morvaint {

class ProviderKeySection;

// The page where the user adds, removes and tests the API keys of the four
// cloud services and picks the model each is asked for: one key section per
// cloud provider between a line on what a key is for and one on where keys
// are kept. It keeps no state of its own.
class MastersView : public ScrollPage {
    Q_OBJECT

public:
    explicit MastersView(Environment environment, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<ProviderKeySection*>& sections() const { return m_sections; }
    [[nodiscard]] ProviderKeySection* section(Provider provider) const;

private:
    std::vector<ProviderKeySection*> m_sections;
};

} // namespace morvaint
