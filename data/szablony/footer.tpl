        </BODY>
</HTML>
</xsl:template>
</xsl:stylesheet>
