#pragma once
// The calculation document with the calculation commands of a program folder's list, so that a
// plug-in's entry is reached as the calculation frame reaches it.

#include "VCadOpsList.h"
#include "VFilePath.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"
#include "VSysPath.h"

#include <memory>
#include <vector>

struct VSurvCompCalcDoc : VSurvCompDoc {
    VCadOpsList commands;

    // progFolder: where the program's lists and plug-ins lie, recorded as the program records it.
    explicit VSurvCompCalcDoc(const CString& progFolder)
    {
        VSysSetProgPath(progFolder, 3);
        CString list = VSysGetProgPath(3);
        VFileAddName(list, "VSURVCOMP.TXT");
        commands.Read(list);
    }

    // A new element of the command's calculation, bound to the document; null for a command
    // that stores none.
    std::unique_ptr<VSurvCompElm> Bare(UINT id)
    {
        VSurvCompEntryElmPrm prm;
        VSurvCompCallCalcEntry(&man, &commands, id, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&prm));
        return std::unique_ptr<VSurvCompElm>(prm.elm);
    }

    // The command ids that name a plug-in, in the list's order.
    std::vector<UINT> Ids() const
    {
        std::vector<UINT> out;
        for (int i = 0; i < commands.GetNum(); ++i)
            if (const CString* dll = commands.CmdDLL(i))
                if (!dll->IsEmpty()) out.push_back(commands.Id(i));
        return out;
    }
};
