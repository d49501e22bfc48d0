#pragma once
// The library's application object: it keeps the one printer every print goes to, the system's
// default until the user chooses another in the setup, and makes the device of each print job on
// it. A file printer (PDF) takes all jobs of one print into one document, since a second job
// would otherwise overwrite the file of the first.

#include "CString.h"
#include "VPlotDevice.h"

#include <functional>
#include <memory>

class CWnd;
class QPrinter;

class CVCadPlotApp {
public:
    static CVCadPlotApp& Get();

    CVCadPlotApp();
    ~CVCadPlotApp();
    CVCadPlotApp(const CVCadPlotApp&) = delete;
    CVCadPlotApp& operator=(const CVCadPlotApp&) = delete;

    QPrinter* GetPrinter();
    // The printer setup (printer, paper, orientation; PDF is always among the printers); 1 with OK,
    // 0 with Cancel, the kept printer then unchanged.
    int DoPrintDialog(CWnd* parent);
    // Until the user confirmed a printer setup, the paper turns to the drawing's: a landscape plan
    // prints on landscape paper instead of losing its right side.
    void FollowPaperOrientation(double paperWidth, double paperHeight);
    // Turns the paper of a printer nobody set up; false when it is the user's choice (or a test's
    // printer) and stays as it is.
    bool TurnPaper();

    // A device for the next job on the kept printer; null when there is no printer.
    std::unique_ptr<VPlotDevice> CreatePrinterDC();

    // One press of a print button: the jobs made between Begin and End of a file printer go into
    // one document. Begin gives 0 when the user cancels the choice of the file to write, or will
    // not have the file the setup named replaced.
    int BeginPrint(CWnd* parent);
    void EndPrint();

    // Tests put their own printer in place of the kept one (null returns to it); gives the old one.
    using DeviceFactory = std::function<std::unique_ptr<VPlotDevice>()>;
    DeviceFactory SetDeviceFactory(DeviceFactory factory);
    // Tests answer the printer setup (1 OK, 0 Cancel) and may change the printer meanwhile; a
    // setup confirmed before is forgotten.
    using SetupHandler = std::function<int(QPrinter* printer)>;
    SetupHandler SetSetupHandler(SetupHandler handler);

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

// The printer a print device of the kept printer draws on, for a device made elsewhere.
std::unique_ptr<VPlotDevice> VPlotCreateQtDevice(QPrinter* printer);
