#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include "game/environment.h"
#include "masters/provider.h"
#include "ui/kit/form_section.h"

namespace morvaint {

class AppModel;
class PlainButton;
class Spinner;
class TextButton;
class TextField;
class TextLabel;

// The key of one cloud provider on the masters page: a masked field and
// "Save key" until a key is stored, then "Key saved" with "Remove" and a
// connection test; the model id the provider is asked for; a link to the
// vendor's key page. The typed key lives only in the field; the stored one
// only in the key store, which is asked off the main thread, so the keyring
// never holds up the window.
class ProviderKeySection : public FormSection {
    Q_OBJECT

public:
    // The fewest user-perceived characters a key may have.
    static constexpr int minimumKeyLength = 8;

    ProviderKeySection(Environment environment, Provider provider, QWidget* parent = nullptr);

    [[nodiscard]] Provider provider() const { return m_provider; }
    // Whether the section shows "Key saved" (the store holds a key).
    [[nodiscard]] bool isSaved() const { return m_saved; }
    [[nodiscard]] bool isTesting() const { return m_testing; }
    [[nodiscard]] const std::optional<QString>& testResult() const { return m_testResult; }

    // Stores the typed key when it is long enough and a single clean line.
    void save();
    // Deletes the stored key; the on-device model becomes the master when
    // this provider was the chosen one.
    void remove();
    // Asks the service for one short sentence and shows the outcome.
    void testConnection();
    // Reads from the store whether a key is saved.
    void refreshSaved();

    // Whether "Save key" is enabled for a typed text: at least eight
    // characters once spaces and tabs are trimmed from its ends.
    [[nodiscard]] static bool isLongEnough(const QString& typed);
    // What would be stored: the text without spaces, tabs and line breaks
    // at its ends.
    [[nodiscard]] static QString trimmedKey(const QString& typed);
    // Why a trimmed key cannot be stored, or none when it can.
    [[nodiscard]] static std::optional<QString> refusal(const QString& key);
    // "sk-…": how the vendor's keys begin.
    [[nodiscard]] static QString keyFormatHint(Provider provider);
    [[nodiscard]] static QUrl keyPage(Provider provider);

    [[nodiscard]] TextField* keyField() const { return m_keyField; }
    [[nodiscard]] TextButton* saveButton() const { return m_saveButton; }
    [[nodiscard]] TextLabel* saveProblem() const { return m_saveProblem; }
    [[nodiscard]] QWidget* savedRow() const { return m_savedRow; }
    [[nodiscard]] TextButton* removeButton() const { return m_removeButton; }
    [[nodiscard]] TextField* modelField() const { return m_modelField; }
    [[nodiscard]] PlainButton* testButton() const { return m_testButton; }
    [[nodiscard]] Spinner* testSpinner() const { return m_testSpinner; }
    [[nodiscard]] TextLabel* testResultLabel() const { return m_testResultLabel; }
    [[nodiscard]] TextButton* keyPageLink() const { return m_keyPageLink; }

signals:
    // A save, removal or reading of the store has been shown.
    void keyStateShown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* keyRows();
    QWidget* modelRow();
    QWidget* testRows();
    void setSaved(bool saved);
    void setTesting(bool testing);
    void setTestResult(const std::optional<QString>& result);
    void setSaveProblem(const QString& problem);
    void showTypedKey();
    void showModel();
    void writeModel(const QString& model);

    QCoro::Task<> runSave(QString key);
    QCoro::Task<> runRemove();
    QCoro::Task<> runTest();
    QCoro::Task<> runRefresh();

    Environment m_environment;
    QPointer<AppModel> m_app;
    Provider m_provider;
    bool m_known = false; // the store has answered once
    bool m_saved = false;
    bool m_busy = false; // a save or removal is under way
    bool m_testing = false;
    std::optional<QString> m_testResult;
    // Raised when the key goes, so a test of the old key shows nothing.
    int m_testGeneration = 0;
    // Raised by each reading and by each shown save or removal: a reading
    // answers only when nothing newer has been shown.
    int m_refreshes = 0;

    QWidget* m_unsavedRows = nullptr;
    TextField* m_keyField = nullptr;
    TextButton* m_saveButton = nullptr;
    TextLabel* m_saveProblem = nullptr;
    QWidget* m_savedRow = nullptr;
    TextButton* m_removeButton = nullptr;
    TextField* m_modelField = nullptr;
    QWidget* m_testRows = nullptr;
    PlainButton* m_testButton = nullptr;
    Spinner* m_testSpinner = nullptr;
    TextLabel* m_testResultLabel = nullptr;
    TextButton* m_keyPageLink = nullptr;
};

} // namespace morvaint
