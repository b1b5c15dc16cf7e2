#include "vcl/application.h"

#include <QLibraryInfo>
#include <QLocale>

namespace kazeruno::vcl {

TApplication::TApplication(int& argc, char** argv)
    : m_arguments(argc, argv), m_app(m_arguments.Count(), m_arguments.Values()) {
    // Qt's own texts (the edit fields' context menu) in Japanese like the rest.
    if (m_qtTexts.load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
    // The main form ends the program itself, after its OnClose has run.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    m_forms.clear();
    QCoreApplication::removeTranslator(&m_qtTexts);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (m_forms.empty())
        form->SetEndsProgramOnClose(true);
    TForm& created = *form;
    m_forms.push_back(std::move(form));
    created.DoCreate();
}

int TApplication::Run() {
    if (m_forms.empty())
        return 0;
    m_forms.front()->show();
    return QApplication::exec();
}

}  // namespace kazeruno::vcl
