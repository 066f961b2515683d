#include "app/application.h"
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareApplication();
    QApplication application(argc, argv);
    SetUpApplication();
    TfVantrelle window;
    window.show();
    return application.exec();
}
