/*
 * Turns a stored record id into a new record of the matching class, through the class's clone
 * function or a plain new.
 */
#include "VGdbFactory.h"

#include "VCCdb.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCOle.h"
#include "VCPack.h"
#include "VGdbTbl.h"

VGdbRec* VGdbNewRecord(int id)
{
    switch (id) {
    case VGDBID_CDB: return VCCdbClone();
    case VGDBID_PACK: return VCPackClone();
    case VGDBID_GRP: return VCGrpClone();
    case VGDBID_BLK: return VCBlkClone();
    case VGDBID_PARTS: return VCPartsClone();
    case VGDBID_PARTSELM: return VCPartsElmClone();
    case VGDBID_ELM: return new VCElm;
    case VGDBID_MEMO: return new VCMemo;
    case VGDBID_OLE: return new VCOle;
    case VGDBID_IMAGE: return new VCImage;
    // A further stored class needs its own case above, or its id ends here.
    default: return nullptr;
    }
}
