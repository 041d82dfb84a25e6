// Provider texts and raw values, and the user texts of cloud errors.

#include <vector>

#include <QString>
#include <QTest>

#include "masters/cloud_error.h"
#include "masters/provider.h"

using namespace morvaint;

// Pins down strings and their order, comparing them in full, so any change of wording in the
// provider or error code has to be repeated here.
class ProviderTest : public QObject {
    Q_OBJECT

private slots:
    void texts_data() {
        QTest::addColumn<Provider>("provider");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("cloud");
        // The only row with cloud set to false.
        QTest::newRow("apple") << Provider::apple << "apple"
                               << "On-device model"
                               << "On this computer"
                               << "apple.intelligence" << false;
        QTest::newRow("openai") << Provider::openai << "openai"
                                << "ChatGPT"
                                << "OpenAI"
                                << "bubble.left.and.text.bubble.right" << true;
        QTest::newRow("anthropic") << Provider::anthropic << "anthropic"
                                   << "Claude"
                                   << "Anthropic"
                                   << "asterisk" << true;
        QTest::newRow("gemini") << Provider::gemini << "gemini"
                                << "Gemini"
                                << "Google"
                                << "sparkle" << true;
        QTest::newRow("deepseek") << Provider::deepseek << "deepseek"
                                  << "DeepSeek"
                                  << "DeepSeek"
                                  << "water.waves" << true;
    }

    // Goes both ways: the provider gives its raw value, and that raw value must lead back to the
    // same provider. QTEST compares with the named column directly, so those columns need no
    // QFETCH.
    void texts() {
        QFETCH(Provider, provider);
        QFETCH(QString, raw);
        QCOMPARE(rawValue(provider), raw);
        QTEST(name(provider), "name");
        QTEST(vendor(provider), "vendor");
        QTEST(symbol(provider), "symbol");
        QTEST(isCloud(provider), "cloud");
        QCOMPARE(providerFromRawValue(raw), provider);
    }

    // Both sides become vectors so that content and order are compared together; the same
    // providers in another order fail.
    void listOrder() {
        const auto all = allProviders();
        QCOMPARE(std::vector(all.begin(), all.end()),
                 (std::vector{Provider::apple, Provider::openai, Provider::anthropic,
                              Provider::gemini, Provider::deepseek}));
    }

    // Near misses of real raw values. No case folding, trimming or lookup by display name may turn
    // one into a provider: "ChatGPT" is the name of openai, not its raw value.
    void rawValueMatchingIsExact_data() {
        QTest::addColumn<QString>("raw");
        QTest::newRow("empty") << "";
        QTest::newRow("upper case") << "OpenAI";
        QTest::newRow("capitalised") << "Apple";
        QTest::newRow("padded") << " gemini";
        QTest::newRow("display name") << "ChatGPT";
    }

    void rawValueMatchingIsExact() {
        QFETCH(QString, raw);
        QCOMPARE(providerFromRawValue(raw), std::nullopt);
    }

    void errorTexts_data() {
        QTest::addColumn<int>("kind"); // 0 http, 1 noKey, 2 empty, 3 refused
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");

        // Built from a length, so the rows can take 200 characters from it for the expected text.
        const QString long500 = QString(500, QLatin1Char('x'));
        QTest::newRow("short message") << 0 << 429 << "Rate limit reached."
                                       << "The service answered 429. Rate limit reached.";
        // The limit applies to the message alone: the words "The service answered 500. " come on
        // top of the 200 characters.
        QTest::newRow("500 characters cut to 200")
            << 0 << 500 << long500 << "The service answered 500. " + long500.left(200);
        QTest::newRow("exactly 200 kept")
            << 0 << 401 << long500.left(200) << "The service answered 401. " + long500.left(200);
        // An empty message still leaves the space after the full stop.
        QTest::newRow("code 0") << 0 << 0 << ""
                                << "The service answered 0. ";
        // Each flag is one character made of two code points (four UTF-16 units).
        QString flags;
        for (int i = 0; i < 250; ++i)
            flags += QStringLiteral("🇫🇷");
        // The 250 flags take 1000 UTF-16 units, and the 200 that are kept take 800. Counting units
        // instead would keep only 50 flags.
        QTest::newRow("cut counts graphemes")
            << 0 << 503 << flags << "The service answered 503. " + flags.left(200 * 4);
        QTest::newRow("noKey") << 1 << 0 << ""
                               << "No API key saved for this provider.";
        QTest::newRow("empty") << 2 << 0 << ""
                               << "The service sent an empty answer.";
        QTest::newRow("refused") << 3 << 0 << ""
                                 << "The model declined to answer.";
    }

    void errorTexts() {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // Values other than 0, 1 and 2 all end at refused, so a new kind needs its own branch
        // before the last one.
        const CloudError error = kind == 0   ? CloudError::http(code, message)
                                 : kind == 1 ? CloudError::noKey()
                                 : kind == 2 ? CloudError::empty()
                                             : CloudError::refused();
        QCOMPARE(error.errorDescription(), expected);
        // what() must hold the same text in UTF-8, which the flags row tests with characters
        // outside ASCII.
        QCOMPARE(QString::fromUtf8(error.what()), expected);
        // The free function, given the error as an exception, must agree with the member function.
        QCOMPARE(errorDescription(error), expected);
        if (kind == 0)
            QCOMPARE(error.message(), message); // the cut is only in the text shown
    }
};

QTEST_GUILESS_MAIN(ProviderTest)
#include "provider_test.moc"
