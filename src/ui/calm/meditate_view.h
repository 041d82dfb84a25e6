#pragma once

#include <optional>
#include <vector>

#include <QPointer>

#include "curriculum/practice.h"
#include "game/environment.h"
#include "ui/kit/scroll_page.h"
#include "ui/kit/sheet.h"

namespace morvaint {

class PlainButton;
class TextLabel;

// The page of the Meditate tab: the minutes and sittings so far, three
// built-in breath practices, the practice of every stage and the calm-move
// checklist. A practice opens in a sheet as a timed breathing practice,
// which records the sitting itself; the page only shows the totals. Started
// with the demo value "breath", it opens "Calm breath" whenever it is shown
// without a sheet open.
class MeditateView : public ScrollPage {
    Q_OBJECT

public:
    static constexpr int sheetMinimumWidth = 560;
    static constexpr int sheetMinimumHeight = 680;

    explicit MeditateView(Environment environment, QWidget* parent = nullptr);

    // "Calm breath", "Box breathing" and "Settling breath", in this order.
    [[nodiscard]] static const std::vector<Practice>& breathPractices();
    // "<label> · <minutes> min · <summary>"; the label is left out when empty.
    [[nodiscard]] static QString detailLine(const Practice& practice, const QString& label = {});

    // Opens `practice` in the sheet unless one is open already.
    void open(const Practice& practice);
    // The practice shown in the sheet, if any.
    [[nodiscard]] const std::optional<Practice>& active() const { return m_active; }
    [[nodiscard]] Sheet* sheet() const { return m_sheet; }

    [[nodiscard]] TextLabel* minutesLabel() const { return m_minutes; }
    [[nodiscard]] TextLabel* sittingsLabel() const { return m_sittings; }
    // The practice rows, breath practices first, then the stages'.
    [[nodiscard]] const std::vector<PlainButton*>& practiceRows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* statsCard();
    void addPracticeRow(const Practice& practice, const QString& label = {});
    void showStats();
    void openDemoPractice();

    Environment m_environment;
    std::optional<Practice> m_active;
    QPointer<Sheet> m_sheet;
    TextLabel* m_minutes = nullptr;
    TextLabel* m_sittings = nullptr;
    std::vector<PlainButton*> m_rows;
};

} // namespace morvaint
