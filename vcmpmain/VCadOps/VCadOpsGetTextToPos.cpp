/*
 * Turns typed text into points by reading it line by line and token by token, splitting at commas
 * and tabs. A token's first letters decide its kind, and the pending x, the distance and the
 * previous kind are carried along until a y value or an angle completes a point; a name adds its
 * points at once. Relative forms start from the last point in the output, so the order of tokens
 * matters. The carried values survive line ends, so "1" and "2" on separate lines still form one
 * point.
 */
#include "VCadOpsGetTextToPos.h"

#include "VDms.h"
#include "VGDist.h"
#include "VPt.h"
#include "VPtBuff.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

VCadOpsPtNameLookup g_lookup = nullptr;

enum class Kind { None, Number, X, Y, DX, DY, D, A, I, P };

// D is looked at together with the letter after it: DX and DY are offsets, while D100 is a
// distance. A token of no known kind is skipped by the caller and does not change the previous
// kind.
Kind KindOf(const CString& t)
{
    if (t.IsEmpty()) return Kind::None;
    const char c = t[0];
    const char c2 = t.GetLength() > 1 ? t[1] : '\0';
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return Kind::Number;
    switch (c) {
    case 'X':
    case 'x': return Kind::X;
    case 'Y':
    case 'y': return Kind::Y;
    case 'D':
    case 'd':
        if (c2 == 'X' || c2 == 'x') return Kind::DX;
        if (c2 == 'Y' || c2 == 'y') return Kind::DY;
        return Kind::D;
    case 'A':
    case 'a': return Kind::A;
    case 'I':
    case 'i': return Kind::I;
    case 'P':
    case 'p': return Kind::P;
    default: return Kind::None;
    }
}

// Empty parts are kept, so "\r\n" yields an empty line between the two characters; the caller
// skips those.
std::vector<CString> SplitAny(const CString& text, const char* seps)
{
    std::vector<CString> parts;
    CString cur;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        bool sep = false;
        for (const char* s = seps; *s; ++s) sep = sep || c == *s;
        if (sep) {
            parts.push_back(cur);
            cur.Empty();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

} // namespace

void VCadOpsSetPtNameLookup(VCadOpsPtNameLookup lookup) { g_lookup = lookup; }

int VCadOpsGetTextToPos(const CString& text, const VPt* base, VPtBuff* out, VDocMgr* manager)
{
    if (!out || text.IsEmpty()) return 0;
    const int start = out->GetNum();
    double x = 0.0;
    double y = 0.0;
    double d = 0.0;
    Kind prev = Kind::None;

    // Looked up anew for each token. Nothing is appended between DX and DY, so both halves of an
    // offset refer to the same point.
    auto reference = [&]() {
        if (out->GetNum() > 0) return *out->Get(out->GetNum() - 1);
        return base ? *base : VPt{0.0, 0.0};
    };
    auto append = [&](const double& px, const double& py) {
        // px and py may refer to x and y themselves, so the point must be built before those are
        // zeroed. The zeroing makes a lone "Y5" give (0, 5).
        out->Add(new VPt{px, py});
        x = 0.0;
        y = 0.0;
    };

    for (const CString& line : SplitAny(text, "\r\n")) {
        if (line.IsEmpty()) continue;
        for (CString token : SplitAny(line, ",\t")) {
            token.TrimLeft(' ');
            Kind kind = KindOf(token);
            if (kind == Kind::None) continue;
            CString rest = token;
            if (kind == Kind::DX || kind == Kind::DY)
                rest = token.Mid(2);
            else if (kind != Kind::Number && kind != Kind::P)
                rest = token.Mid(1);
            // "X=12.5" is read as 12.5. Point names are spared because an equals sign may belong
            // to the name.
            if (kind != Kind::P) rest.Remove('=');
            const double value = std::atof(rest.GetString());
            const VPt ref = reference();
            switch (kind) {
            case Kind::X: x = value; break;
            case Kind::Y:
                y = value;
                append(x, y);
                break;
            case Kind::DX: x = ref.x + value; break;
            case Kind::DY:
                y = ref.y + value;
                append(x, y);
                break;
            case Kind::D: d = value; break;
            case Kind::A:
            case Kind::I:
                if (prev == Kind::D) {
                    double theta = VDms(rest).GetRad();
                    if (kind == Kind::I && out->GetNum() >= 2) {
                        const VPt& last = *out->Get(out->GetNum() - 1);
                        const VPt& before = *out->Get(out->GetNum() - 2);
                        theta += VGGetAngle(last, before);
                    }
                    append(ref.x + d * std::cos(theta), ref.y + d * std::sin(theta));
                }
                break;
            case Kind::P: {
                CString name = token.Mid(1);
                if (!name.IsEmpty() && name[0] == '=') name = name.Mid(1);
                if (manager && g_lookup) {
                    VPtBuff found;
                    g_lookup(manager, name, &found);
                    for (int i = 0; i < found.GetNum(); ++i) append(found.Get(i)->x, found.Get(i)->y);
                }
                break;
            }
            case Kind::Number:
                // Bare numbers pair up: "1,2,3,4" gives (1, 2) and (3, 4). Changing kind to Y or X
                // here is what tells the next number which half it is.
                if (prev == Kind::X || prev == Kind::DX) {
                    y = value;
                    append(x, y);
                    kind = Kind::Y;
                } else {
                    x = value;
                    kind = Kind::X;
                }
                break;
            default: break;
            }
            prev = kind;
        }
    }
    return out->GetNum() - start;
}
