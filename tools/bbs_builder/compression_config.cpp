/*
 * Supplies the default archiver configuration that BbsTree::Write uses when the tree brings no
 * compression lines of its own.
 */
#include "bbs_builder/tree_images.h"

namespace tev::builder {

// Each element is one line without a line break. An Ident line gives an offset and the hex bytes
// expected there: "2,2d6c68" means "-lh" starting at the third byte. Because entries are tried
// from the end, LHA is tested first and ZIP last, which matters when an added signature could
// match more than one format.
std::vector<std::string> DefaultCompressionLines() {
  return {
      "; COMPRESS.CFG: the archivers known to the mail processor and the BBS.",
      "; Each entry starts with 'Archiver <name>' and ends with 'End Archiver'.",
      "; Archives are identified by scanning the entries in reverse order.",
      "",
      "Archiver ZIP",
      "        Extension       ZIP",
      "        Ident           0,504b0304                      ; \"PK^c^d\"",
      "DOS     Add             pkzip -a %a %f",
      "DOS     Extract         pkunzip -n %a %f",
      "DOS     View            pkunzip -v %a",
      "End Archiver",
      "",
      "Archiver ARJ",
      "        Extension       ARJ",
      "        Ident           0,60ea",
      "DOS     Add             arj a -e+ %a %f",
      "DOS     Extract         arj e -n %a %f",
      "DOS     View            arj l %a",
      "End Archiver",
      "",
      "Archiver LHA",
      "        Extension       LZH",
      "        Ident           2,2d6c68                        ; \"-lh\"",
      "DOS     Add             lha a /m %a %f",
      "DOS     Extract         lha e /m %a %f",
      "DOS     View            lha l %a",
      "End Archiver",
  };
}

}  // namespace tev::builder
