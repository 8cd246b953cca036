/*
 * Makes the plain Linker refuse references and assets with a JsonError; the codecs handle null
 * ones without asking it, so data without links needs no derived linker.
 */
#include "runtime/asset.h"

namespace zendalo {

int Linker::NumberOf(Entity&) { throw JsonError("an object cannot be referred to from here"); }
Entity& Linker::EntityAt(int) { throw JsonError("an object cannot be referred to from here"); }
std::string Linker::NameOf(const Asset<AssetData>&) { throw JsonError("an asset cannot be referred to from here"); }
Asset<AssetData> Linker::AssetNamed(const std::string&) { throw JsonError("an asset cannot be referred to from here"); }

}  // namespace zendalo
