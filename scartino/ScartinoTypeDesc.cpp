#include "ScartinoTypeDesc.h"

#include "ScartinoIds.h"

namespace scartino {

using component::InvokeKind;
using component::MemberDesc;
using component::ParamDesc;
using component::ParamType;

namespace {

constexpr ParamDesc fileinParams[] = {{"filein", ParamType::Text, false}};
constexpr ParamDesc fileoutParams[] = {{"fileout", ParamType::Text, false}};
constexpr ParamDesc moveCopyParams[] = {
    {"inputfile", ParamType::Text, false},
    {"outputfile", ParamType::Text, true},
};
constexpr ParamDesc killParams[] = {{"filekill", ParamType::Text, false}};
constexpr ParamDesc executeParams[] = {{"file", ParamType::Text, false}};
constexpr ParamDesc formatParams[] = {
    {"handle", ParamType::Int32, false},
    {"drive", ParamType::Text, false},
};

// In interface order.
constexpr MemberDesc members[] = {
    {"Infile", dispid::Infile, InvokeKind::PropertyGet, nullptr, 0, ParamType::Text},
    {"Infile", dispid::Infile, InvokeKind::PropertyPut, fileinParams, 1, ParamType::None},
    {"Outfile", dispid::Outfile, InvokeKind::PropertyGet, nullptr, 0, ParamType::Text},
    {"Outfile", dispid::Outfile, InvokeKind::PropertyPut, fileoutParams, 1, ParamType::None},
    {"Movebyprop", dispid::Movebyprop, InvokeKind::Method, nullptr, 0, ParamType::None},
    {"Movebyfile", dispid::Movebyfile, InvokeKind::Method, moveCopyParams, 2, ParamType::None},
    {"Attributes", dispid::Attributes, InvokeKind::PropertyGet, nullptr, 0, ParamType::Text},
    {"Killfile", dispid::Killfile, InvokeKind::Method, killParams, 1, ParamType::None},
    {"Copybyprop", dispid::Copybyprop, InvokeKind::Method, nullptr, 0, ParamType::None},
    {"Copybyfile", dispid::Copybyfile, InvokeKind::Method, moveCopyParams, 2, ParamType::None},
    {"Execute", dispid::Execute, InvokeKind::Method, executeParams, 1, ParamType::None},
    {"SysDirectory", dispid::SysDirectory, InvokeKind::PropertyGet, nullptr, 0, ParamType::Variant},
    {"WinDirectory", dispid::WinDirectory, InvokeKind::PropertyGet, nullptr, 0, ParamType::Variant},
    {"TempDirectory", dispid::TempDirectory, InvokeKind::PropertyGet, nullptr, 0, ParamType::Variant},
    {"FormatDrive", dispid::FormatDrive, InvokeKind::Method, formatParams, 2, ParamType::None},
};

constexpr component::TypeDesc desc{"_Scartino", IID__Scartino, members,
                                   static_cast<int>(sizeof members / sizeof members[0])};

} // namespace

const component::TypeDesc &scartinoTypeDesc()
{
    return desc;
}

} // namespace scartino
