#pragma once
// 座標系面積情報インポート: remark files (CSV or text) into the stored coordinate-method areas of
// the document, each line naming an area and giving its remark. Runs to its end inside the call.

class VDocMgr;

void CmdMenZInfoImport(VDocMgr* manager);
