#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <memory>
#include <vector>

#include "vcl/application_arguments.h"
#include "vcl/form.h"

namespace kazeruno::vcl {

// The application object: the Qt application with Qt's own Japanese texts,
// the forms it owns and the event loop. The first form created is the main
// form; closing it ends the program. Its title: application_title.h.
class TApplication {
  public:
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Creates a form of class T owned by the application and runs its OnCreate,
    // whose failure is shown and does not stop the creation.
    template <class T>
    T& CreateForm() {
        auto form = std::make_unique<T>();
        T& created = *form;
        Adopt(std::move(form));
        return created;
    }

    // Shows the main form and runs the event loop until the program's end; the exit code.
    int Run();

  private:
    void Adopt(std::unique_ptr<TForm> form);

    TApplicationArguments m_arguments;  // before m_app, which keeps a hold on them
    QApplication m_app;
    QTranslator m_qtTexts;
    std::vector<std::unique_ptr<TForm>> m_forms;  // destroyed before m_app
};

}  // namespace kazeruno::vcl
