// qpdf, which like ours leaves the data of streams as it is.
#include "bench/worker.h"

// Has to stand before the qpdf headers, which read it when they are included.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace
{

double RewritePdf(const Request& request)
{
    const Bytes file = LoadInput(request);
    // Shares the written buffer, which thus outlives the writer and the document.
    std::shared_ptr<Buffer> output;
    const double seconds = Measure([&] {
        QPDF document;
        // qpdf reads these bytes in place, so `file` has to outlive the document.
        document.processMemoryFile("memory", reinterpret_cast<const char*>(file.data()), file.size());
        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setStreamDataMode(qpdf_s_preserve);
        writer.write();
        output = writer.getBufferSharedPointer();
    });
    SaveOutput(request, {output->getBuffer(), output->getSize()});
    return seconds;
}

const Works kWorks{{"pdf", RewritePdf}};

} // namespace
